/*
 * Feeds hand-made SDL events to a window and checks which handler calls come out, in what order
 * and at which coordinates. A test opens the window, pushes events into SDL's queue, then calls
 * PumpEvents, which passes them to the handlers; these write one line each to the log. Nothing
 * reaches the log before PumpEvents, so a whole gesture can be queued first. The wheel test goes
 * on to join the window to an Engine and checks that a list really scrolls.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/runtime/Engine.h"
#include "engine/sdl/Graphics.h"
#include "engine/ui/PictureBook.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A real SDL window on the dummy video driver (no display); events are pushed into SDL's own
// queue, as the system would deliver them, and the handlers write what reached the game.
struct SdlWindowTest : ::testing::Test {
    static void SetUpTestSuite() {
        // Must come before SDL_Init, which picks the video driver from this variable.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void Open(int width, int height) {
        std::string error;
        ASSERT_TRUE(window.Open("test", width, height, graphics.pictures(), graphics.text(), error))
            << error;
        window.PumpEvents(handlers); // what opening the window queued
        // Events caused by opening have been handled by now and must not count in the test's log.
        log.clear();
    }

    SdlWindow::Handlers Recording() {
        SdlWindow::Handlers h;
        // Makes the three pointer handlers from one label. Coordinates are cut to whole numbers,
        // which keeps the expected text simple.
        const auto point = [this](const char* what) {
            return [this, what](Vec2 p) {
                log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) +
                              "," + std::to_string(static_cast<int>(p.y)));
            };
        };
        h.press = point("press");
        h.move = point("move");
        h.release = point("release");
        h.wheel = [this](Vec2 p, float dy) {
            log.push_back("wheel " + std::to_string(static_cast<int>(p.x)) + "," +
                          std::to_string(static_cast<int>(p.y)) + " " +
                          std::to_string(static_cast<int>(dy)));
        };
        h.keyUp = [this](const std::string& name) { log.push_back("key " + name); };
        h.background = [this](bool away) { log.push_back(away ? "background" : "foreground"); };
        h.quit = [this] { log.push_back("quit"); };
        return h;
    }

    // Taken by value so the time can be stamped on it; SDL copies the event into its queue. A
    // result of 0 would mean it was filtered out, and the test would then be checking nothing.
    void Push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events are different members of the SDL_Event union, so the
        // coordinates must go into the one that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, not pixels: 0.75 of a height of 600
    // is 450.
    void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Wheel(float notches, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = notches;
        // The whole-number field loses fractions, so 0.25 becomes 0 here and only preciseY still
        // carries a touchpad's small movement.
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.direction = direction;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        Push(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    void KeyUp(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        // Only the keycode is filled in, so the name a test expects has to come from it and not
        // from the scancode.
        e.key.keysym.sym = key;
        Push(e);
    }

    PictureBook book;
    Graphics graphics{book};
    // Declared after graphics, whose pictures and text Open hands to it, so the window is
    // destroyed first.
    SdlWindow window;
    std::vector<std::string> log;
    SdlWindow::Handlers handlers = Recording();
};

TEST_F(SdlWindowTest, PointerAndTouchLandOnTheReferenceScreenOnce) {
    Open(600, 600); // landscape-ish: the portrait screen sits in the middle, 0.3125 to a pixel
    Mouse(SDL_MOUSEMOTION, 10, 10); // no button down: not a drag
    // Scale is 600 / 1920 = 0.3125 and the screen 337.5 wide, leaving a bar of 131.25 on the left.
    // So x = (300 - 131.25) / 0.3125 = 540, and y = 300 / 0.3125 = 960.
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 300);
    Mouse(SDL_MOUSEMOTION, 300, 150);
    Mouse(SDL_MOUSEBUTTONUP, 300, 150);
    // A touch comes as finger events and again as mouse events marked as touch.
    Finger(SDL_FINGERDOWN, 0.5f, 0.75f);
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 450, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, 0.5f, 0.75f);
    Mouse(SDL_MOUSEBUTTONUP, 300, 450, SDL_TOUCH_MOUSEID);
    window.PumpEvents(handlers);
    // The hover leaves no line, and the touch gives one press and one release although it was sent
    // twice.
    EXPECT_EQ(log, (std::vector<std::string>{"press 540,960", "move 540,480", "release 540,480",
                                             "press 540,1440", "release 540,1440"}));
}

TEST_F(SdlWindowTest, FocusAndMinimiseAreTheBackgroundClosingIsQuitting) {
    Open(540, 960);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED); // already away: said once
    // Restoring and regaining focus together give a single "foreground"; hiding and showing then
    // make the second pair.
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    WindowEvent(SDL_WINDOWEVENT_HIDDEN);
    WindowEvent(SDL_WINDOWEVENT_SHOWN);
    // Key names are expected in lower case.
    KeyUp(SDLK_END);
    KeyUp(SDLK_u);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    window.PumpEvents(handlers);
    EXPECT_EQ(log, (std::vector<std::string>{"background", "foreground", "background", "foreground",
                                             "key end", "key u", "quit"}));
}

TEST_F(SdlWindowTest, TheWheelAndTouchpadScrollTheListUnderThePointer) {
    Open(540, 960);                                // half the reference screen
    Wheel(-1.0f, 270, 480);                        // a notch towards the player: down the list
    Wheel(0.25f, 270, 480);                        // a touchpad's fraction, back up
    Wheel(0.5f, 270, 480, SDL_MOUSEWHEEL_FLIPPED); // a flipped system means the other way
    window.PumpEvents(handlers);
    const int step = static_cast<int>(SdlWindow::WheelStep);
    // The sign turns over: a notch of -1 gives a positive step. Division of ints rounds toward
    // zero, as the recorder's cast does, so -step / 4 can be compared directly.
    EXPECT_EQ(log, (std::vector<std::string>{"wheel 540,960 " + std::to_string(step),
                                             "wheel 540,960 " + std::to_string(-step / 4),
                                             "wheel 540,960 " + std::to_string(step / 2)}));

    // Through the game's input: the list in the middle of the screen moves.
    Engine engine;
    View* content = nullptr;
    engine.scenes().Register("List", [&content](Scene& scene) {
        View& list = scene.root().CreateChild("list").SetAnchor({0.5f, 0.5f}).SetSize({1000, 1000});
        list.AddImage();
        // Pinned by its top edge to the top of the list. With y up, scrolling down lifts the
        // content, so its anchored y grows from 0.
        content = &list.CreateChild("content").SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
        content->AddLayoutGroup().fitContent = true;
        // 3000 of content in a list 1000 high leaves 2000 to scroll.
        content->CreateChild("tall").SetSize({0, 3000});
        list.AddScrollView().content = content;
    });
    engine.scenes().LoadScene("List");
    // Replaces only the recording wheel handler; the other handlers still write to the log.
    handlers.wheel = [&engine](Vec2 p, float dy) { engine.input().PointerWheel(p, dy); };
    Wheel(-2.0f, 270, 480);
    // Pixel (10, 10) is (20, 20) on the reference screen, while the list starts at x = 540 - 500 =
    // 40. Only the two notches before it may count.
    Wheel(-1.0f, 10, 10); // over nothing that scrolls
    window.PumpEvents(handlers);
    engine.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 2 * SdlWindow::WheelStep);
}

} // namespace
