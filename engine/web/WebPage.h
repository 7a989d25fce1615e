#pragma once

#include "engine/ui/Vec2.h"
#include "engine/ui/Viewport.h"

#include <functional>
#include <string>

// The page around the game (page.js): presses of the pointer or a finger on the screen canvas
// turned into reference points, key releases, the page hidden or shown as the background and
// foreground, the page closed as quit; and the frame loop on the browser's animation frames.
// One page per program.
class WebPage {
  public:
    struct Handlers {
        std::function<void(Vec2)> press;
        std::function<void(Vec2)> move;
        std::function<void(Vec2)> release;
        // The wheel or a touchpad under the pointer: reference pixels towards a list's end.
        std::function<void(Vec2, float)> wheel;
        std::function<void(const std::string&)> keyUp; // lower case: "end", "u", "escape"
        std::function<void(bool)> background;          // true: gone to the background
        std::function<void()> quit;
        std::function<void(float)> frame; // seconds since the last frame, at most 0.1
    };

    // Reference pixels a list moves for one notch of a mouse wheel, as in the desktop window.
    static constexpr float WheelStep = 160.0f;

    explicit WebPage(Handlers handlers);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Starts the frames; returns at once, the browser calls them from then on.
    void Run();
    // Frames stop; the page's events no longer reach the handlers.
    void Stop();
    // Where the last frame put the reference screen, for turning presses into points.
    void SetViewport(const Viewport& shown) { viewport = shown; }

    bool away() const { return away_; }

    // From page.js.
    void Pointer(int kind, Vec2 pixel);
    void Wheel(Vec2 pixel, float notches);
    void Key(const std::string& name);
    void Visible(bool visible);
    void Quit();
    void Frame();

  private:
    Handlers handlers;
    Viewport viewport;
    double last = 0.0;
    bool away_ = false;
    bool running = false;
};
