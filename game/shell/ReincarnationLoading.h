#pragma once

#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Component.h"

#include <memory>

class View;

// The "Reincarnate" scene's one component: loads the main scene again in the background and
// fills its bar with the load's progress.
class ReincarnationLoading : public Component {
  public:
    static constexpr const char* MainSceneName = "MainScene";
    // An asynchronous load holds at this progress until it activates: the bar is full there.
    static constexpr float FullProgress = 0.9f;

    // `loading` is an image whose fill shows the progress.
    explicit ReincarnationLoading(View& loading);

    static float BarFill(float progress);

  protected:
    void Start() override;

  private:
    RoutineStep LoadStep();

    View& loading;
    std::shared_ptr<AsyncOperation> operation;
};
