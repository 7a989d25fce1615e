/*
 * Plays a scripted session from a mid-game save and draws each frame twice, once as changes onto a
 * kept canvas and once whole onto another. The two canvases are compared pixel by pixel after
 * every frame, and the first mismatch is remembered for the checks at the end. Both targets share
 * one Graphics for pictures and text, so a difference comes from the way of drawing and not from
 * the assets.
 */
#include "app/SaveCommands.h"
#include "engine/sdl/Graphics.h"
#include "engine/sdl/ViewDrawer.h"
#include "support/MainSceneRun.h"

#include <SDL.h>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

// A software renderer over a surface that keeps its pixels between frames, as the window's
// canvas does.
class Target {
  public:
    Target(Graphics& graphics, int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          drawer(std::make_unique<ViewDrawer>(renderer, graphics.pictures(), graphics.text())) {}
    // The drawer was built on the renderer and the renderer on the surface, so they go in the
    // reverse order.
    ~Target() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    ViewDrawer::Target size() const { return ViewDrawer::Target::Fit(surface->w, surface->h); }

    // Declaration order matters: members are initialised in it, and each of these is built from
    // the one before.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<ViewDrawer> drawer;
};

// How many pixels differ, and the first of them.
std::string Difference(SDL_Surface* a, SDL_Surface* b) {
    int count = 0;
    std::string first;
    for (int y = 0; y < a->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found on a byte pointer
        // before the cast to 32-bit pixels. The bounds come from a alone, so b must be at least as
        // large.
        const auto* ra =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            if (ra[x] != rb[x]) {
                if (count++ == 0) {
                    first = std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels, first at " + first;
}

support::MainSceneRun::Setup MidGame() {
    support::MainSceneRun::Setup setup;
    // ASSERT_EQ leaves only this lambda: a failed import marks the test as failed, yet the run
    // still starts.
    setup.prepare = [](const std::string& dir) {
        Options options;
        options.dataDir = dir;
        std::ifstream save(std::string(ERAFORGE_SOURCE_DIR) + "/scripts/screenshots/midgame.json");
        std::ostringstream err;
        ASSERT_EQ(RunSaveImport(options, save, err), 0) << err.str();
    };
    return setup;
}

// The window draws only what changed into a canvas it keeps; over a play that taps, opens
// panels, scrolls, turns the wheel and bursts particles, that canvas must equal every frame
// drawn whole.
TEST(WindowDrawing, DrawingOnlyTheChangesEqualsDrawingEveryFrameWhole) {
    support::MainSceneRun run(MidGame());
    Graphics graphics(run.session().pictures());
    Target changes(graphics, 432, 768);
    Target whole(graphics, 432, 768);
    Engine& engine = run.engine();
    int frames = 0, drawn = 0;
    std::string first;
    ScriptRunner runner(
        run.session(), std::cout, std::cerr,
        [&](float dt) {
            engine.Frame(dt);
            const ViewDrawer::Frame frame{engine.root(), &engine.particles(), &engine.debugText()};
            drawn += changes.drawer->DrawChanges(frame, changes.size()) ? 1 : 0;
            whole.drawer->Draw(frame, whole.size());
            ++frames;
            // Compared on every frame, since a later redraw could cover a stale pixel before the
            // play ends.
            const std::string difference = Difference(changes.surface, whole.surface);
            if (first.empty() && !difference.empty()) {
                first = "frame " + std::to_string(frames) + ": " + difference;
            }
        },
        {});
    std::istringstream play("wait 1\n"
                            "tap TakeOffline\n"
                            "wait 1\n"
                            "tap mineContainer/0/Click\n"
                            "wait 0.1\n"
                            "tap mineContainer/1/Click\n"
                            "wait 1\n"
                            "drag mineList 0 600 0.3\n"
                            "wait 1\n"
                            "tap MenuButtonClick1\n"
                            "wait 1\n"
                            "tap ToggleWheel\n"
                            "wait 0.5\n"
                            "tap TurnWheel\n"
                            "wait 2\n");
    ASSERT_EQ(runner.Run(Script::Parse(play, "play")), 0);
    EXPECT_EQ(first, "") << "the kept canvas went wrong";
    // The waits add up to 7.6 s, or 456 frames of 1/60 s, so a play that ended early would fall
    // short.
    EXPECT_GT(frames, 400);
    // Without this, a drawer that repainted everything each frame would pass the comparison too.
    EXPECT_LT(drawn, frames) << "some frames change nothing";
}

} // namespace
