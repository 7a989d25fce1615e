#include "game/shell/AdButton.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/shell/AdManager.h"

#include <cmath>

AdButton::AdButton(Deps deps, View& button, View& loading)
    : ads(deps.ads), view(button), loading(loading) {}

void AdButton::Awake() {
    loading.Hide();
    view.AddButton().AddListener([this] { Click(); });
}

void AdButton::Click() {
    SetInteractable(false);
    CheckIsLoaded();
}

void AdButton::CheckIsLoaded() {
    // One look at a time: a second press while waiting must not start a second timer.
    CancelInvoke(checkTimer);
    checkTimer = InvokeRepeating([this] { Check(); }, FirstCheckSeconds, CheckSeconds);
}

void AdButton::Check() {
    _isLoaded = ads.IsRewardedLoaded();
    engine().log().Message(std::string("Is Loaded: ") + (_isLoaded ? "True" : "False"));
    if (!_isLoaded) {
        Loading();
        return;
    }
    engine().log().Message(
        "Check Else girdi reklam yüklendi, buton true oldu, loading objesi silindi");
    SetInteractable(true);
    engine().tweens().Kill(loadingAnim);
    loadingAnim = 0;
    loading.Hide();
    CancelInvoke(checkTimer);
    checkTimer = 0;
}

void AdButton::Loading() {
    engine().log().Message("Loadinge girdi, Loading objesi true");
    loading.Show();
    // A turn already under way goes on; two at once would fight over the angle.
    if (!engine().tweens().IsTweening(loadingAnim)) {
        RotateLoading();
    }
}

void AdButton::RotateLoading() {
    View* part = loading.GetChild(0);
    if (part == nullptr) {
        return;
    }
    // Each turn goes on from where the last one stopped, so the spinner keeps turning.
    part->rotation = std::fmod(part->rotation, 360.0f);
    loadingAnim = engine()
                      .tweens()
                      .RotateZ(*part, part->rotation + TurnDegrees, TurnSeconds)
                      .OnComplete([this] {
                          if (!_isLoaded) {
                              RotateLoading();
                          }
                      })
                      .id();
}

void AdButton::SetInteractable(bool interactable) {
    view.AddButton().interactable = interactable;
}
