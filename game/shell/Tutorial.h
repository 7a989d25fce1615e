#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

#include <vector>

class AgeItem;
class BuyAmount;
class FileSystem;
class PopupManager;
class View;

// The first run's guided steps: one overlay per step, shown while the tutorial runs, advanced
// by the overlays' continue controls, by counted presses of the controls they point at, by the
// closing of the Cave's unlock popup and by age item upgrades. It runs once: its end is saved.
class Tutorial : public Component {
  public:
    struct Deps {
        FileSystem& store;
        BuyAmount& buyAmount;
        // Closing the Cave's unlock popup shows the overlay of step 8.
        PopupManager& popups;
        // Each of their upgrades counts towards the end.
        std::vector<AgeItem*> ageItems;
    };

    static Tutorial* instance;

    // One overlay per step, by step number.
    Tutorial(Deps deps, std::vector<View*> tutorial);
    ~Tutorial() override;

    void NextStep();
    void Tuto2Click();
    void Tuto3Click();
    void Tuto4Click();
    void Tuto5Click();
    void Tuto8Click();
    void Tuto9Click();
    void CompleteTutorial();
    // The bubble's skip control: the tutorial ends here, for good.
    void Skip();

    bool isTutorial() const { return _isTutorial; }
    int step() const { return _step; }
    int test() const { return _test; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    // A counting step: the handler of `handlerStep` counts a press; `needed` presses advance.
    void Count(int handlerStep, int needed);
    void LogStep();
    void End();
    View& Overlay(int i) const;

    Deps deps;
    std::vector<View*> tutorial;
    bool _isTutorial = false;
    int _step = 0;
    int _test = 0;
    std::vector<Subscription> hooks;
};
