/*
 * Starts a background load with activation held back, then each frame lets the smaller of load
 * share and elapsed share drive the bar until it is full.
 */
#include "game/shell/ReincarnationLoading.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"

#include <algorithm>
#include <utility>

ReincarnationLoading::ReincarnationLoading(View& loading, std::string mainScene)
    : loading(loading), mainScene(std::move(mainScene)) {}

float ReincarnationLoading::BarFill(float progress) {
    return std::clamp(progress / FullProgress, 0.0f, 1.0f);
}

float ReincarnationLoading::ShownFill(float progress, float shownSeconds) {
    // A load already prepared after 0.5 seconds still shows only 0.5.
    return std::min(BarFill(progress), std::clamp(shownSeconds / MinShowSeconds, 0.0f, 1.0f));
}

void ReincarnationLoading::Start() {
    StartRoutine([this] { return LoadStep(); });
}

RoutineStep ReincarnationLoading::LoadStep() {
    if (operation == nullptr) {
        operation = engine().scenes().LoadSceneAsync(mainScene);
        if (operation == nullptr) {
            return RoutineStep::Done();
        }
        // Held back from the start, or a quick load could switch scenes before the bar fills.
        operation->allowSceneActivation = false;
        started = engine().time();
    }
    const auto shown = static_cast<float>(engine().time() - started);
    if (operation->isDone()) {
        return RoutineStep::Done();
    }
    Image& bar = loading.AddImage();
    // The new scene comes once the bar has been seen full.
    operation->allowSceneActivation = bar.fillAmount >= 1.0f;
    // Written after the check above, so a full bar lasts one frame before activation is allowed.
    bar.fillAmount = ShownFill(operation->progress(), shown);
    return RoutineStep::NextFrame();
}
