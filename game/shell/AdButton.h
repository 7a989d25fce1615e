#pragma once

#include "engine/runtime/Component.h"

class AdManager;
class View;

// Put on a button that shows a rewarded advert: after a press the button stays off, with a
// turning spinner once a look finds no advert, until a rewarded advert is loaded again. The
// button's own action runs on the same press.
class AdButton : public Component {
  public:
    static constexpr double FirstCheckSeconds = 0.5;
    static constexpr double CheckSeconds = 1.0;
    static constexpr float TurnDegrees = 320.0f;
    static constexpr float TurnSeconds = 2.0f;

    struct Deps {
        AdManager& ads;
    };

    // loading is the spinner; its first child is the part that turns.
    AdButton(Deps deps, View& button, View& loading);

    void Click();

    bool isLoaded() const { return _isLoaded; }
    bool checking() const { return checkTimer != 0; }

  protected:
    void Awake() override;

  private:
    void CheckIsLoaded();
    void Check();
    void Loading();
    void RotateLoading();
    void SetInteractable(bool interactable);

    AdManager& ads;
    View& view;
    View& loading;
    bool _isLoaded = false;
    int loadingAnim = 0;
    int checkTimer = 0;
};
