/*
 * Steps through the overlays by number, with _step as the current one and _test as the count of
 * presses or upgrades so far. The handlers check _isTutorial and mostly _step before acting, so
 * controls may report every press, even outside the tutorial. Most steps advance through NextStep,
 * but the Cave step is entered hidden and shown later by Tuto8Click. Ending clears the flag both
 * here and in the store.
 */
#include "game/shell/Tutorial.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/economy/AgeItem.h"
#include "game/economy/BuyAmount.h"
#include "game/save/FileSystem.h"
#include "game/shell/PopupManager.h"

#include <string>
#include <utility>

Tutorial* Tutorial::instance = nullptr;

namespace {

// Leaving this step shows nothing: the next overlay waits for the Cave's unlock popup.
constexpr int WaitForCaveStep = 7;
constexpr int CaveStep = 8;
constexpr int LastStep = 9;
// Age item upgrades that end the tutorial.
constexpr int FinalUpgrades = 2;

} // namespace

Tutorial::Tutorial(Deps deps, std::vector<View*> tutorial)
    : deps(std::move(deps)), tutorial(std::move(tutorial)) {}

Tutorial::~Tutorial() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Tutorial::Awake() {
    _step = deps.store.tutorialStep();
    _isTutorial = deps.store.isTutorial();
    hooks.push_back(deps.popups.OnCavePopupClosed.Subscribe([this] { Tuto8Click(); }));
    for (AgeItem* item : deps.ageItems) {
        hooks.push_back(item->OnUpgrade.Subscribe([this] { CompleteTutorial(); }));
    }
    instance = this;
}

void Tutorial::Start() {
    if (_isTutorial) {
        Overlay(0).Show();
    }
}

// The checked access throws on a step number without an overlay.
View& Tutorial::Overlay(int i) const {
    return *tutorial.at(static_cast<std::size_t>(i));
}

void Tutorial::LogStep() {
    engine().log().Message("Step: " + std::to_string(_step));
}

void Tutorial::NextStep() {
    // Step 8 becomes current without being shown. Its overlay appears when the Cave's popup
    // closes, and Tuto8Click ignores a closing at any other step.
    if (_step == WaitForCaveStep) {
        Overlay(WaitForCaveStep).Hide();
        _step = CaveStep;
        return;
    }
    LogStep();
    Overlay(_step).Hide();
    // With ten overlays, step 8 still moves on to 9, and a call at step 9 ends the tutorial.
    if (_step < static_cast<int>(tutorial.size()) - 1) {
        ++_step;
        Overlay(_step).Show();
        LogStep();
        return;
    }
    End();
}

void Tutorial::Skip() {
    if (!_isTutorial) {
        return;
    }
    engine().log().Message("Tutorial skipped at step " + std::to_string(_step));
    // The current step's overlay may be hidden or not, so all are hidden without asking which one
    // shows.
    for (View* overlay : tutorial) {
        overlay->Hide();
    }
    End();
}

void Tutorial::End() {
    deps.store.isTutorial(false);
    deps.store.Commit();
    _isTutorial = false;
}

void Tutorial::Count(int handlerStep, int needed) {
    if (!_isTutorial || _step != handlerStep) {
        return;
    }
    // With needed at 7, six presses leave _test at 6; the seventh resets it to 0 and advances, so
    // the next count starts afresh.
    if (++_test >= needed) {
        _test = 0;
        NextStep();
    }
}

void Tutorial::Tuto2Click() {
    Count(2, 7);
}

void Tutorial::Tuto3Click() {
    Count(3, 1);
}

void Tutorial::Tuto4Click() {
    Count(4, 7);
}

void Tutorial::Tuto5Click() {
    Count(5, 1);
}

void Tutorial::Tuto8Click() {
    if (_isTutorial && _step == CaveStep) {
        Overlay(CaveStep).Show();
    }
}

void Tutorial::Tuto9Click() {
    // Despite its number, this handler belongs to step 8 and moves on to 9.
    if (!_isTutorial || _step != CaveStep) {
        return;
    }
    deps.buyAmount.Change(0);
    NextStep();
}

void Tutorial::CompleteTutorial() {
    if (!_isTutorial) {
        return;
    }
    // The first upgrade brings a fresh count to 1, the second to 2, which ends the tutorial.
    if (++_test >= FinalUpgrades) {
        _isTutorial = false;
        Overlay(LastStep).Hide();
        deps.store.isTutorial(false);
        deps.store.Commit();
    }
}
