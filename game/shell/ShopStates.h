#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/Color.h"

#include <vector>

class Diamond;
class FileSystem;
class View;

// Keeps the shop's rows telling what each purchase can do now: a price the gold cannot pay
// shows red and its buy control dims; a bought row says so; a chest's open control dims while
// there is none to open. Refreshed every frame while the shop is open.
class ShopStates : public Component {
  public:
    struct Row {
        View* button = nullptr;  // the buy control's picture, dimmed when it cannot buy
        View* price = nullptr;   // the gold price
        View* caption = nullptr; // "Buy", or "Bought" once it is
        int cost = 0;
        Color priceColor; // of a price the gold can pay
    };
    struct Views {
        View* shop = nullptr;
        std::vector<Row> boosts;  // by boost index
        Row diamond;              // its price is also its caption
        std::vector<Row> rewards; // the chests and the ticket: bought again and again
        // The chests' open controls, dimmed while they have nothing to open.
        std::vector<View*> openButtons;
    };
    struct Deps {
        FileSystem& store;
        const Diamond& diamond;
    };

    ShopStates(Views views, Deps deps);

  protected:
    void Update(float dt) override;

  private:
    void ShowRow(const Row& row, bool bought) const;

    Views views;
    Deps deps;
};
