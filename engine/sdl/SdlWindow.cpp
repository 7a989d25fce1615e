/*
 * Owns the window, its renderer and a canvas texture that holds the last drawn frame. Open has to
 * succeed before events are pumped or frames presented, as both use the drawer it makes last.
 * PumpEvents turns SDL's events into handler calls, with positions converted to reference
 * coordinates. Present updates the canvas with what changed and copies it to the window, or skips
 * the copy when the window already shows it. The exposed flag links the two: an event sets it to
 * force the next copy.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL_image.h>
#include <cctype>

SdlWindow::~SdlWindow() {
    // The drawer and the canvas belong to the renderer, and the renderer to the window, so they go
    // in that order.
    drawer.reset();
    if (canvas != nullptr) {
        SDL_DestroyTexture(canvas);
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
}

bool SdlWindow::Open(const std::string& title, int width, int height, PictureCache& pictures,
                     TextRenderer& text, std::string& error) {
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A failed Open leaves what it has made to the destructor.
    if (window == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window, 270, 480);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        // No GPU (a virtual display): the software renderer draws the same.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    drawer = std::make_unique<ViewDrawer>(renderer, pictures, text);
    return true;
}

void SdlWindow::Hide() {
    if (window != nullptr) {
        SDL_HideWindow(window);
        SDL_PumpEvents(); // so the display hears of it before the game winds down
    }
}

ViewDrawer::Target SdlWindow::CurrentTarget() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return ViewDrawer::Target::Fit(w, h);
}

// Goes from window coordinates to output pixels, then through the viewport: in a window 540 wide
// with 1080 pixels, x = 100 is pixel 200.
Vec2 SdlWindow::ToReference(float windowX, float windowY) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    // High-DPI windows have more pixels than window coordinates.
    const float px = windowX * pw / std::max(ww, 1);
    const float py = windowY * ph / std::max(wh, 1);
    return CurrentTarget().viewport.ToReference({px, py});
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event, const Handlers& handlers) {
    if (event.event == SDL_WINDOWEVENT_EXPOSED) {
        exposed = true;
    }
    // Several events can tell of one change, such as focus lost and then minimized; the handler
    // hears just the first.
    bool away = inBackground;
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        away = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        away = false;
        break;
    default:
        break;
    }
    if (away != inBackground) {
        inBackground = away;
        handlers.background(away);
    }
}

void SdlWindow::HandleWheel(const SDL_MouseWheelEvent& event, const Handlers& handlers) {
    // Precise amounts come from touchpads in fractions of a notch; a notch away from the
    // player scrolls towards the top, unless the system flips the wheel.
    float notches = event.preciseY != 0.0f ? event.preciseY : static_cast<float>(event.y);
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    // This handler may be left unset; the others are called without a test.
    if (notches != 0.0f && handlers.wheel) {
        handlers.wheel(
            ToReference(static_cast<float>(event.mouseX), static_cast<float>(event.mouseY)),
            -notches * WheelStep);
    }
}

void SdlWindow::PumpEvents(const Handlers& handlers) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            handlers.quit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window, handlers);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            drawer->Invalidate(); // the canvas lost its pixels
            exposed = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Shares its flag with the window events, so a device that sends both kinds reports
            // one change.
            if (!inBackground) {
                inBackground = true;
                handlers.background(true);
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (inBackground) {
                inBackground = false;
                handlers.background(false);
            }
            break;
        case SDL_KEYUP: {
            // A phone's back button is the desktop's Escape.
            const SDL_Keycode key =
                event.key.keysym.sym == SDLK_AC_BACK ? SDLK_ESCAPE : event.key.keysym.sym;
            std::string name = SDL_GetKeyName(key);
            for (char& c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            // Keys SDL has no name for give an empty string and are dropped.
            if (!name.empty()) {
                handlers.keyUp(name);
            }
            break;
        }
        // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID: take them once.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown = true;
                handlers.press(ToReference(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only during a press that began in the window.
            if (mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                handlers.move(ToReference(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a press taken above is ignored, so each release handed on from the
            // mouse has its press.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                mouseDown) {
                mouseDown = false;
                handlers.release(ToReference(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            HandleWheel(event.wheel, handlers);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 across the window, while ToReference expects window
            // coordinates: 0.5 in a window 540 wide becomes 270.
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            const Vec2 at = ToReference(event.tfinger.x * ww, event.tfinger.y * wh);
            (event.type == SDL_FINGERDOWN ? handlers.press
             : event.type == SDL_FINGERUP ? handlers.release
                                          : handlers.move)(at);
            break;
        }
        default:
            break;
        }
    }
}

// True when a canvas of the target's size is ready to draw into. False sends Present to drawing
// the whole frame straight into the window.
bool SdlWindow::KeepCanvas(const ViewDrawer::Target& target) {
    if (SDL_RenderTargetSupported(renderer) == SDL_FALSE) {
        return false;
    }
    int w = 0, h = 0;
    if (canvas != nullptr && SDL_QueryTexture(canvas, nullptr, nullptr, &w, &h) == 0 &&
        w == target.width && h == target.height) {
        return true;
    }
    if (canvas != nullptr) {
        SDL_DestroyTexture(canvas);
    }
    canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               target.width, target.height);
    if (canvas != nullptr) {
        // The copy must replace the window's pixels, not blend with what is there.
        SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    }
    // The drawer's record of the last frame does not match the new texture, so the next draw has
    // to be a whole one.
    drawer->Invalidate();
    return canvas != nullptr;
}

bool SdlWindow::Present(const ViewDrawer::Frame& frame, const std::string& captureFile,
                        std::string& error) {
    const ViewDrawer::Target target = CurrentTarget();
    if (!KeepCanvas(target)) {
        // A renderer without target textures draws every frame whole.
        drawer->Draw(frame, target);
        showedChange_ = true;
    } else {
        // Changes are drawn over the previous frame, which the canvas keeps; the window's back
        // buffer need not survive a present.
        SDL_SetRenderTarget(renderer, canvas);
        showedChange_ = drawer->DrawChanges(frame, target);
        SDL_SetRenderTarget(renderer, nullptr);
        // Nothing new to show, nothing to repair and no capture wanted: what was presented last
        // stays up.
        if (!showedChange_ && !exposed && captureFile.empty()) {
            return true;
        }
        SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
    }
    exposed = false;
    // Read before presenting, since the back buffer's content is undefined afterwards. A failed
    // capture still lets the frame be shown.
    const bool ok = captureFile.empty() || Capture(captureFile, error);
    SDL_RenderPresent(renderer);
    return ok;
}

bool SdlWindow::Capture(const std::string& file, std::string& error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    // The null test comes first, so the pixels are not touched when the surface could not be made.
    if (shot == nullptr || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888,
                                                shot->pixels, shot->pitch) != 0) {
        error = std::string("cannot read the window: ") + SDL_GetError();
        SDL_FreeSurface(shot);
        return false;
    }
    const bool saved = IMG_SavePNG(shot, file.c_str()) == 0;
    if (!saved) {
        error = "cannot write " + file + ": " + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return saved;
}
