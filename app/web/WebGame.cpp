/*
 * Runs one Session inside the browser page and answers the page's questions about it as JSON. The
 * page drives everything through the handlers: input goes to the engine, and each frame steps the
 * engine, draws it and keeps the viewport it was drawn with, which Describe later uses. Saves go
 * to the folder first and are then flushed, so a flush has to follow the writes it is meant to
 * carry.
 */
#include "app/web/WebGame.h"

#include "app/SaveCommands.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "engine/ui/ViewPath.h"
#include "game/save/SaveJson.h"

#include <algorithm>
#include <emscripten.h>
#include <nlohmann/json.hpp>

namespace {

// How many of the latest frames are kept for timing: ten seconds' worth at 60 frames a second.
constexpr std::size_t TimedFrames = 600;

// Tells the page the game's saves changed on purpose (quit, background, import): they are
// written to the browser's storage now rather than after the frame, since the page may be
// about to go.
EM_JS(void, FlushSaves, (), { Module.saves.flush(); });

// The name arrives as an address in the module's memory, hence the conversion to a JavaScript
// string.
EM_JS(void, SceneDrawn, (const char* name), { Module.sceneDrawn(UTF8ToString(name)); });

// "?debug" in the page's address shows the debug log overlay, as --debug does on the desktop.
EM_JS(int, DebugWanted, (), { return new URLSearchParams(location.search).has("debug") ? 1 : 0; });

// Serves both the session and the limits of an import, so a save is checked against the same
// options the game runs with.
Options OptionsOf() {
    Options options;
    options.dataDir = WebGame::SaveFolder;
    options.debug = DebugWanted() != 0;
    return options;
}

Session::Start StartOf() {
    Session::Start start;
    start.systemClock = true;
    return start;
}

std::string ImportAnswer(const std::string& error, bool restart) {
    return nlohmann::json{{"error", error}, {"restart", restart}}.dump();
}

} // namespace

// The session is declared first in the class and so is built first: the drawer takes its pictures
// and the handlers hold a reference to its engine.
WebGame::WebGame()
    : session(OptionsOf(), StartOf()), drawer(session.pictures()), page(HandlersOf()) {
    session.engine().audio().SetOutput(&audio);
}

// Reads the folder, not the running game, so progress not yet saved is not in the answer.
std::string WebGame::Export() const {
    return SaveJson::Export(DataDirectory(SaveFolder)).dump(2);
}

std::string WebGame::Import(const std::string& text) {
    std::vector<DataDirectory::File> files;
    try {
        // Parsing and checking come before the quit, so a refused save leaves the game running and
        // the answer asks for no restart.
        files = SaveJson::Encode(SaveJson::Parse(text), ImportLimits(OptionsOf()));
    } catch (const std::exception& e) {
        return ImportAnswer(std::string("This save cannot be imported: ") + e.what(), false);
    }
    // Quits before writing, so that nothing the game saves on its way out can land on top of the
    // imported files.
    page.Quit();
    std::string error;
    try {
        DataDirectory(SaveFolder).WriteAllAtomic(files);
    } catch (const std::exception& e) {
        error = std::string("The save could not be written: ") + e.what();
    }
    // Runs after a failed write too: the game has quit by then, so the page has to restart either
    // way.
    FlushSaves();
    return ImportAnswer(error, true);
}

// With no root or no match the answer is just found: false. The rectangle is mapped through the
// viewport of the last drawn frame; a view without text answers an empty string.
std::string WebGame::Describe(const std::string& path) {
    nlohmann::json out{{"found", false}};
    const View* root = session.engine().root();
    const View* view = root != nullptr ? FindPath(*root, path) : nullptr;
    if (view != nullptr) {
        const Rect r = shown.ToPixels(ScreenRect(*view));
        out = {{"found", true},
               {"active", view->activeInHierarchy()},
               {"text", view->text ? view->text->text : ""},
               {"x", r.x},
               {"y", r.y},
               {"width", r.width},
               {"height", r.height}};
    }
    return out.dump();
}

std::string WebGame::FrameTimes() const {
    // Sorts a copy, since the original must stay in frame order for Frame to drop the oldest.
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double t : sorted) {
        sum += t;
    }
    // The index is cut down to a whole number: of 10 times the median is entry 5 and p95 entry 9
    // (from 9.5), counted from 0. No times at all give 0.
    const auto at = [&sorted](double share) {
        return sorted.empty() ? 0.0
                              : sorted[std::min(sorted.size() - 1,
                                                static_cast<std::size_t>(share * sorted.size()))];
    };
    return nlohmann::json{{"frames", sorted.size()},
                          {"mean", sorted.empty() ? 0.0 : sum / sorted.size()},
                          {"median", at(0.5)},
                          {"p95", at(0.95)},
                          {"max", sorted.empty() ? 0.0 : sorted.back()},
                          {"total", framesRun}}
        .dump();
}

// The handlers hold references to the engine and to this object, so both must stay in place while
// the page can call them.
WebPage::Handlers WebGame::HandlersOf() {
    Engine& engine = session.engine();
    WebPage::Handlers handlers;
    handlers.press = [&engine](Vec2 p) { engine.input().PointerPress(p); };
    handlers.move = [&engine](Vec2 p) { engine.input().PointerMove(p); };
    handlers.release = [&engine](Vec2 p) { engine.input().PointerRelease(p); };
    handlers.wheel = [&engine](Vec2 p, float dy) { engine.input().PointerWheel(p, dy); };
    handlers.keyUp = [&engine](const std::string& name) { engine.input().KeyUp(name); };
    handlers.background = [&engine](bool away) {
        engine.Pause(away);
        // Flushed after the pause, so that whatever the pause saves is included.
        FlushSaves();
    };
    handlers.quit = [&engine] {
        // The game may have quit by itself already; the sound is still detached and the saves
        // still flushed.
        if (!engine.hasQuit()) {
            engine.Quit();
        }
        engine.audio().SetOutput(nullptr);
        FlushSaves();
    };
    handlers.frame = [this](float dt) { Frame(dt); };
    return handlers;
}

void WebGame::Frame(float dt) {
    Engine& engine = session.engine();
    const double start = emscripten_get_now();
    engine.Frame(dt);
    shown = drawer.Draw({engine.root(), &engine.particles(), &engine.debugText()});
    page.SetViewport(shown);
    // Drops the oldest time once 600 are held, while framesRun goes on counting.
    if (times.size() == TimedFrames) {
        times.erase(times.begin());
    }
    times.push_back(emscripten_get_now() - start);
    ++framesRun;
    const Scene* scene = engine.scenes().activeScene();
    const std::string name = scene != nullptr ? scene->name() : "";
    // Told after drawing, so the page hears of a scene once it is on the canvas. With no active
    // scene the name is empty, as drawnScene is at first, so nothing is sent before the first
    // scene.
    if (name != drawnScene) {
        drawnScene = name;
        SceneDrawn(name.c_str());
    }
}
