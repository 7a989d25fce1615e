#pragma once

#include "engine/sdl/ViewDrawer.h"
#include "engine/ui/Vec2.h"

#include <SDL.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game's portrait window: the 1080x1920 reference screen scaled into it with letterbox
// bars, pointer and touch input turned into reference points, and the window's own events
// (focus, minimise, close) turned into the app's background, foreground and quit.
class SdlWindow {
  public:
    // Reference pixels a list moves for one notch of a mouse wheel.
    static constexpr float WheelStep = 160.0f;

    struct Handlers {
        std::function<void(Vec2)> press;
        std::function<void(Vec2)> move;
        std::function<void(Vec2)> release;
        // The wheel or a touchpad under the pointer: reference pixels towards a list's end.
        std::function<void(Vec2, float)> wheel;
        // Lower case: "end", "u", "escape" (also a phone's back button).
        std::function<void(const std::string&)> keyUp;
        std::function<void(bool)> background; // true: gone to the background
        std::function<void()> quit;
    };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Needs SDL's video subsystem; false with the reason in error.
    bool Open(const std::string& title, int width, int height, PictureCache& pictures,
              TextRenderer& text, std::string& error);
    void PumpEvents(const Handlers& handlers);
    // Draws what changed in the frame and shows it; a frame where nothing changed shows
    // nothing new. With a file, saves the whole frame as PNG before showing it.
    bool Present(const ViewDrawer::Frame& frame, const std::string& captureFile,
                 std::string& error);
    // Whether the last Present had anything new to show.
    bool showedChange() const { return showedChange_; }

    // Takes the window off the screen at once, as a phone does with a closed app, while the
    // game still saves and winds down.
    void Hide();

    // The reference point under a window point (window coordinates, not pixels).
    Vec2 ToReference(float windowX, float windowY) const;

  private:
    ViewDrawer::Target CurrentTarget() const;
    void HandleWindowEvent(const SDL_WindowEvent& event, const Handlers& handlers);
    void HandleWheel(const SDL_MouseWheelEvent& event, const Handlers& handlers);
    bool Capture(const std::string& file, std::string& error);
    bool KeepCanvas(const ViewDrawer::Target& target);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<ViewDrawer> drawer;
    // The frame as drawn so far, kept between frames: only what changed is drawn into it.
    SDL_Texture* canvas = nullptr;
    bool exposed = true; // the window lost what it showed and must be shown again
    bool showedChange_ = false;
    bool inBackground = false;
    bool mouseDown = false;
};
