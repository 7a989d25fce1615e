#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

class FileSystem;
class View;

// The notice that the game could not save, or kept a damaged save file aside, and why. It shows
// the store's latest problem; a failed save hides again once every key is written, and the
// player can close it.
class SaveNotice : public Component {
  public:
    struct Views {
        View* notice = nullptr;
        View* saveFailedTitle = nullptr;
        View* keptAsideTitle = nullptr;
        View* detailText = nullptr;
        View* closeButton = nullptr;
    };
    struct Deps {
        FileSystem& store;
    };

    SaveNotice(Deps deps, Views views);

  protected:
    void Awake() override;

  private:
    void Refresh();

    Deps deps;
    Views views;
    Subscription problemChange;
};
