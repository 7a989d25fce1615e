#include "game/shell/ReincarnationLoading.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"

#include <algorithm>

ReincarnationLoading::ReincarnationLoading(View& loading) : loading(loading) {}

float ReincarnationLoading::BarFill(float progress) {
    return std::clamp(progress / FullProgress, 0.0f, 1.0f);
}

void ReincarnationLoading::Start() {
    StartRoutine([this] { return LoadStep(); });
}

RoutineStep ReincarnationLoading::LoadStep() {
    if (operation == nullptr) {
        operation = engine().scenes().LoadSceneAsync(MainSceneName);
        if (operation == nullptr) {
            return RoutineStep::Done();
        }
    }
    if (operation->isDone()) {
        return RoutineStep::Done();
    }
    loading.AddImage().fillAmount = BarFill(operation->progress());
    return RoutineStep::NextFrame();
}
