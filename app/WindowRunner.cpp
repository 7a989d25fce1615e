#include "app/WindowRunner.h"

#include "app/Script.h"
#include "app/Session.h"
#include "engine/sdl/Graphics.h"
#include "engine/sdl/ScreenshotRenderer.h"
#include "engine/sdl/SdlAudioOutput.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/PictureBook.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

constexpr int DefaultWidth = 540;
constexpr int DefaultHeight = 960;
constexpr float MaxFrameTime = 0.1f; // a stalled frame must not make the game leap ahead
// Frames while something moves on screen; when nothing does, the Updates still run (and feed the
// sound) at the idle pace, or sooner for a timer due or for input.
constexpr double BusyFrame = 1.0 / 60.0;
constexpr double IdleFrame = 1.0 / 25.0;

ViewDrawer::Frame FrameOf(Engine& engine) {
    return {engine.root(), &engine.particles(), &engine.debugText()};
}

// Closing hides the window at once; the caller then stops drawing and quits the game.
SdlWindow::Handlers HandlersFor(Engine& engine, SdlWindow& window, bool& closed) {
    SdlWindow::Handlers handlers;
    handlers.press = [&engine](Vec2 p) { engine.input().PointerPress(p); };
    handlers.move = [&engine](Vec2 p) { engine.input().PointerMove(p); };
    handlers.release = [&engine](Vec2 p) { engine.input().PointerRelease(p); };
    handlers.wheel = [&engine](Vec2 p, float dy) { engine.input().PointerWheel(p, dy); };
    handlers.keyUp = [&engine](const std::string& name) { engine.input().KeyUp(name); };
    handlers.background = [&engine](bool away) { engine.Pause(away); };
    handlers.quit = [&window, &closed] {
        closed = true;
        window.Hide();
    };
    return handlers;
}

// bench/window-figures.sh measures the start against a bare window by this line.
void SayFirstFrame() {
    if (std::getenv("ERAFORGE_SAY_FIRST_FRAME") != nullptr) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::cerr << "first frame at " << now.tv_sec * 1000000000LL + now.tv_nsec << std::endl;
    }
}

// Sleeps until `seconds` after the frame that began at `start`, waking early for input once
// the shortest frame has passed.
void WaitFrom(Uint64 start, double seconds) {
    const double perSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto left = [&](double after) {
        const double passed = static_cast<double>(SDL_GetPerformanceCounter() - start) / perSecond;
        return static_cast<int>(std::ceil((after - passed) * 1000.0));
    };
    if (const int ms = left(BusyFrame); ms > 0) {
        SDL_Delay(static_cast<Uint32>(ms));
    }
    if (const int ms = left(seconds); ms > 0) {
        SDL_WaitEventTimeout(nullptr, ms);
    }
}

// The player's loop: real time, frames stopped while the app is in the background. A frame
// that changed nothing on screen lets the window sleep until the engine's next work is due.
void Play(Engine& engine, SdlWindow& window) {
    bool closed = false;
    bool away = false;
    SdlWindow::Handlers handlers = HandlersFor(engine, window, closed);
    handlers.background = [&engine, &away](bool gone) {
        away = gone;
        engine.Pause(gone);
    };
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    std::string error;
    bool first = true;
    while (!closed && !engine.hasQuit()) {
        window.PumpEvents(handlers);
        if (closed) {
            break; // no frame more: straight to the quit
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = std::min(MaxFrameTime, static_cast<float>(now - last) / ticksPerSecond);
        last = now;
        if (away) {
            SDL_Delay(50);
            continue;
        }
        engine.Frame(dt);
        window.Present(FrameOf(engine), "", error);
        if (std::exchange(first, false)) {
            SayFirstFrame();
        }
        const double next = window.showedChange() ? BusyFrame : engine.SecondsToNextWork();
        WaitFrom(now, std::clamp(next, BusyFrame, IdleFrame));
    }
}

// A script in place of the player; each frame is drawn and shown.
int Drive(Session& session, SdlWindow& window, const Script& script) {
    Engine& engine = session.engine();
    bool closed = false;
    const SdlWindow::Handlers handlers = HandlersFor(engine, window, closed);
    std::string error;
    ScriptRunner runner(
        session, std::cout, std::cerr,
        [&](float dt) {
            // Events are pumped in each scripted frame, so the window can still be closed and real
            // input reaches the engine beside the script's.
            window.PumpEvents(handlers);
            if (closed) {
                engine.Quit(); // the runner stops at the next frame or line
                return;
            }
            engine.Frame(dt);
            window.Present(FrameOf(engine), "", error);
        },
        [&window](Session& shown, const std::string& file, std::string& why) {
            // Draws the present state again without running a frame, so taking a picture moves no
            // time.
            return window.Present(FrameOf(shown.engine()), file, why);
        });
    return runner.Run(script);
}

} // namespace

int RunWindowed(const Options& options) {
    Script script;
    try {
        // Read before the session exists, so a script error returns 2 without a data folder or
        // window being touched.
        script = options.script.empty() ? Script{} : Script::Load(options.script);
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    Session::Start start;
    start.systemClock = true;
    // A StorageError from here is not caught and goes on to the caller.
    Session session(options, start);
    Engine& engine = session.engine();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "eraforge: no display: " << SDL_GetError() << '\n';
        return 1;
    }
    SdlAudioOutput audio;
    std::string error;
    // Sound is optional: a failure is logged and the game runs on. If the subsystem did not start,
    // Open was never called and error is empty, so SDL's own reason is used.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && audio.Open(error)) {
        engine.audio().SetOutput(&audio);
    } else {
        engine.log().Warning("No sound: " + (error.empty() ? std::string(SDL_GetError()) : error));
    }
    int code = 0;
    {
        // The inner scope destroys the window and graphics before SDL_Quit takes down the library
        // they use.
        Graphics graphics(session.pictures());
        SdlWindow window;
        if (!window.Open("Eraforge", DefaultWidth, DefaultHeight, graphics.pictures(),
                         graphics.text(), error)) {
            std::cerr << "eraforge: " << error << '\n';
            code = 1;
        } else if (options.script.empty()) {
            Play(engine, window);
        } else {
            code = Drive(session, window, script);
        }
        // Play returns from a closed window without quitting the engine, so it is done here; a
        // quit that has already happened is not repeated.
        if (!engine.hasQuit()) {
            engine.Quit();
        }
        // The session was declared before audio and outlives it, so the engine has to let go of
        // the pointer.
        engine.audio().SetOutput(nullptr);
    }
    SDL_Quit();
    return code;
}

ScriptRunner::ScreenshotHook SoftwareScreenshots() {
    // Made at the first screenshot, so runs without one never touch SDL.
    struct Renderer {
        // Declared before the renderer, which is built from its pictures and text, and so
        // destroyed after it.
        std::unique_ptr<Graphics> graphics;
        std::unique_ptr<ScreenshotRenderer> renderer;
    };
    // A std::function must be copyable, which the unique pointers are not. Sharing the state also
    // lets copies of the hook use one renderer.
    auto state = std::make_shared<Renderer>();
    return [state](Session& session, const std::string& file, std::string& error) {
        // The first call's pictures serve all later calls, so one hook belongs to one session.
        if (state->renderer == nullptr) {
            state->graphics = std::make_unique<Graphics>(session.pictures());
            state->renderer = std::make_unique<ScreenshotRenderer>(state->graphics->pictures(),
                                                                   state->graphics->text());
        }
        return state->renderer->Save(FrameOf(session.engine()), file, error);
    };
}

bool DrawViewsToPng(const View& root, const std::string& file, std::string& error) {
    // No pictures: the plot is made of plain panels and text.
    static const PictureBook none;
    Graphics graphics(none);
    ScreenshotRenderer renderer(graphics.pictures(), graphics.text());
    // Only the view tree is drawn; the two null pointers stand for the particles and debug text
    // that FrameOf would supply.
    return renderer.Save({&root, nullptr, nullptr}, file, error);
}
