#pragma once

#include "engine/runtime/Component.h"

#include <vector>

class GameController;
class Language;
class View;

// The short card an age item's "i" opens: what the item makes and how often, and what its
// next level costs in each ingredient, each cost green when that producer can pay it now and
// red when it cannot. It follows the item while it is open.
class ItemInfo : public Component {
  public:
    struct Views {
        View* panel = nullptr; // the dimmed layer; a press on it closes the card
        View* icon = nullptr;
        View* name = nullptr;
        View* makes = nullptr;
        View* needs = nullptr; // parent of one cell per ingredient
        // Child 0 the ingredient's picture, child 1 its cost.
        View* needTemplate = nullptr;
    };
    struct Deps {
        GameController& controller;
        const Language& language;
    };

    ItemInfo(Views views, Deps deps);

    void Open(int age, int index);
    void Close();
    bool isOpen() const { return age >= 0; }

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    void Show();
    void MakeCells(int count);

    Views views;
    Deps deps;
    std::vector<View*> cells;
    int age = -1;
    int index = -1;
};
