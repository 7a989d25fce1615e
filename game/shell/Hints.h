#pragma once

#include "engine/runtime/Component.h"

#include <functional>
#include <vector>

class FileSystem;
class View;

// Short one-time hints, for what a player meets that the tutorial did not teach them (it ends
// for good at the first quit or a skip) or never mentions. Each shows once, the first time
// the player reaches what it is about and nothing else holds the screen, for a few seconds; a
// shown hint is saved at once, so it never shows again. A hint lets every press through.
class Hints : public Component {
  public:
    struct Deps {
        FileSystem& store;
        // True while the tutorial runs: it does the teaching then.
        std::function<bool()> tutorialRunning;
    };
    struct Entry {
        // The hint's bubble, hidden until it shows.
        View* view = nullptr;
        // Whether the player has reached what it is about.
        std::function<bool()> reached;
    };
    struct Views {
        // Layers (popups, prizes) that hold hints back while shown.
        std::vector<const View*> holders;
    };

    static constexpr float ShowSeconds = 7.0f;

    // hints[i] is the content's hint i, its bit in the store's hintsShown.
    Hints(Deps deps, Views views, std::vector<Entry> hints);

    bool WasShown(std::size_t i) const;
    // The hint showing now, -1 for none.
    int showing() const { return _showing; }

  protected:
    void Update(float dt) override;

  private:
    bool Held() const;
    void Show(std::size_t i);
    void HideShowing();

    Deps deps;
    Views views;
    std::vector<Entry> hints;
    int _showing = -1;
    float left = 0.0f;
};
