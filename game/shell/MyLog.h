#pragma once

#include "engine/device/LogType.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

#include <deque>
#include <string>

// A developer overlay: while enabled it collects every log message and draws them all as one
// block of text at the top left of the screen. The collected entries are kept for the
// component's whole life, also while it is disabled.
class MyLog : public Component {
  public:
    const std::string& text() const { return myLog; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

  private:
    void HandleLog(const std::string& logString, const std::string& stackTrace, LogType type);

    std::string myLog;
    std::deque<std::string> myLogQueue;
    Subscription subscription;
};
