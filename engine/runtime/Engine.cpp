/*
 * Runs the whole program one frame at a time. Frame advances the time and the clock first, hands
 * the time to the scheduler, then passes queued input to the pointer router, walks the components,
 * runs timers and tweens, and only then lets a scene change and the removals happen. Surviving
 * components go before those of the scene in each phase. Pause and Quit reach the same components
 * outside that sequence, and after Quit a frame returns at once.
 */
#include "engine/runtime/Engine.h"

#include "engine/ui/View.h"

#include <algorithm>
#include <cassert>

namespace {

Engine* current = nullptr;

} // namespace

Engine::Engine(const EngineOptions& options)
    : clock_(options.systemClock ? Clock::Mode::System : Clock::Mode::Simulated),
      random_(options.seed), dataDir_(options.dataDir),
      ads_(
          scheduler_, [this] { return root(); }, options.ads),
      scenes_(SceneManager::Deps{*this, scheduler_, tweens_, log_}) {
    if (options.clockStart) {
        clock_.Set(*options.clockStart);
    }
    if (options.languageCode) {
        device_.SetLanguageCode(*options.languageCode);
    }
    log_.echo = log_.echo || options.logToStderr;
    current = this;
}

Engine::~Engine() {
    // Cleared while `current` is still set, so component destructors can call Current(). The
    // pointer is reset only if it names this engine, since one created later may have replaced it.
    scenes_.Clear();
    if (current == this) {
        current = nullptr;
    }
}

Engine& Engine::Current() {
    assert(current != nullptr);
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

View* Engine::root() const {
    Scene* scene = scenes_.activeScene();
    return scene != nullptr ? &scene->root() : nullptr;
}

double Engine::SecondsToNextWork() const {
    if (tweens_.count() > 0 || particles_.burstCount() > 0 || pointer_.movingCount() > 0 ||
        pointer_.dragging()) {
        return 0.0;
    }
    // With time_ at 10, a timer due at 12.5 gives 2.5 and one overdue at 9.9 gives 0; infinity
    // passes through.
    return std::max(0.0, scheduler_.NextDue() - time_);
}

void Engine::Frame(float dt) {
    if (quit_) {
        return;
    }
    ++frame_;
    time_ += dt;
    clock_.Advance(dt);
    scheduler_.BeginFrame(time_, frame_);
    tweens_.BeginFrame();
    debugText_.Clear();
    // Set before input is routed, so a scene load asked for by a click waits for ApplyChanges
    // instead of destroying the views being walked.
    scenes_.SetInFrame(true);

    input_.BeginFrame();
    RouteInput();
    if (View* view = root()) {
        pointer_.Advance(*view, dt);
    }

    ComponentList& survivors = scenes_.persistent();
    // Read after input and good until ApplyChanges, which may destroy this scene; SweepDestroyed
    // asks for the active one again.
    Scene* scene = scenes_.activeScene();
    survivors.StartNew();
    if (scene != nullptr) {
        scene->components().StartNew();
    }
    survivors.Update(dt);
    if (scene != nullptr) {
        scene->components().Update(dt);
    }

    scheduler_.Run();
    tweens_.Advance(dt);
    if (scene != nullptr) {
        particles_.Advance(scene->root(), dt);
    }
    audio_.Advance(dt);

    scenes_.ApplyChanges();
    SweepDestroyed();
    input_.EndFrame();
    scenes_.SetInFrame(false);
}

void Engine::RouteInput() {
    View* view = root();
    if (view == nullptr) {
        return;
    }
    for (const Input::Pointer& pointer : input_.pointers()) {
        switch (pointer.kind) {
        case Input::Pointer::Kind::Press:
            pointer_.Press(*view, pointer.point);
            break;
        case Input::Pointer::Kind::Move:
            pointer_.Move(*view, pointer.point);
            break;
        case Input::Pointer::Kind::Release:
            pointer_.Release(*view, pointer.point);
            break;
        case Input::Pointer::Kind::Wheel:
            pointer_.Wheel(*view, pointer.point, pointer.wheel);
            break;
        }
    }
    if (input_.GetKeyUp("escape")) {
        pointer_.Back(*view);
    }
}

void Engine::SweepDestroyed() {
    scenes_.persistent().SweepDestroyed();
    if (Scene* scene = scenes_.activeScene()) {
        scene->components().SweepDestroyed();
        tweens_.ForgetDestroyedViews();
        ::SweepDestroyed(scene->root());
    }
}

void Engine::Pause(bool paused) {
    scenes_.persistent().Pause(paused);
    if (Scene* scene = scenes_.activeScene()) {
        scene->components().Pause(paused);
    }
}

void Engine::Quit() {
    if (quit_) {
        return;
    }
    scenes_.persistent().Quit();
    if (Scene* scene = scenes_.activeScene()) {
        scene->components().Quit();
    }
    scenes_.Clear();
    quit_ = true;
}
