// The game in a browser page: the same session as the desktop window, drawn on the page's
// canvas, its saves in /save (kept in the browser's storage by shell.js). The exported calls
// serve the page's menu (export and import of the save) and the browser test.

#include "app/Options.h"
#include "app/Session.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "engine/ui/ViewPath.h"
#include "engine/web/WebAudioOutput.h"
#include "engine/web/WebPage.h"
#include "engine/web/WebViewDrawer.h"
#include "game/content/ContentError.h"
#include "game/save/SaveJson.h"

#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr const char* SaveFolder = "/save";
constexpr std::size_t TimedFrames = 600;

// Tells the page the game's saves changed on purpose (quit, background, import): they are
// written to the browser's storage now rather than after the frame, since the page may be
// about to go.
EM_JS(void, FlushSaves, (), { Module.saves.flush(); });

EM_JS(void, SceneDrawn, (const char* name), { Module.sceneDrawn(UTF8ToString(name)); });

// "?debug" in the page's address shows the debug log overlay, as --debug does on the desktop.
EM_JS(int, DebugWanted, (), { return new URLSearchParams(location.search).has("debug") ? 1 : 0; });

EM_JS(void, StartFailed, (const char* message), { Module.failed(UTF8ToString(message)); });

class WebGame {
  public:
    WebGame() : session(OptionsOf(), StartOf()), drawer(session.pictures()), page(HandlersOf()) {
        session.engine().audio().SetOutput(&audio);
    }

    void Run() { page.Run(); }

    // The save folder as the JSON of `eraforge save export`.
    std::string Export() const { return SaveJson::Export(DataDirectory(SaveFolder)).dump(2); }

    // All or nothing: a save that does not read changes nothing. Else the game quits as the
    // player would, the imported keys replace its own, and the page starts again on them
    // (also when they could not be written: the game has quit, its own save is whole).
    std::string Import(const std::string& text) {
        std::vector<DataDirectory::File> files;
        try {
            files = SaveJson::Encode(nlohmann::ordered_json::parse(text));
        } catch (const std::exception& e) {
            return ImportAnswer(std::string("This save cannot be imported: ") + e.what(), false);
        }
        page.Quit();
        std::string error;
        try {
            DataDirectory(SaveFolder).WriteAllAtomic(files);
        } catch (const std::exception& e) {
            error = std::string("The save could not be written: ") + e.what();
        }
        FlushSaves();
        return ImportAnswer(error, true);
    }

    // The view at a path as the test sees it: found, active, text and rect in canvas pixels.
    std::string Describe(const std::string& path) {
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

    // Script time of the last frames (the game's frame and drawing it), in milliseconds.
    std::string FrameTimes() const {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0.0;
        for (double t : sorted) {
            sum += t;
        }
        const auto at = [&sorted](double share) {
            return sorted.empty()
                       ? 0.0
                       : sorted[std::min(sorted.size() - 1,
                                         static_cast<std::size_t>(share * sorted.size()))];
        };
        return nlohmann::json{{"frames", sorted.size()},
                              {"mean", sorted.empty() ? 0.0 : sum / sorted.size()},
                              {"median", at(0.5)},
                              {"p95", at(0.95)},
                              {"max", sorted.empty() ? 0.0 : sorted.back()}}
            .dump();
    }
    void ResetFrameTimes() { times.clear(); }

  private:
    static std::string ImportAnswer(const std::string& error, bool restart) {
        return nlohmann::json{{"error", error}, {"restart", restart}}.dump();
    }

    static Options OptionsOf() {
        Options options;
        options.dataDir = SaveFolder;
        options.debug = DebugWanted() != 0;
        return options;
    }
    static Session::Start StartOf() {
        Session::Start start;
        start.systemClock = true;
        return start;
    }

    WebPage::Handlers HandlersOf() {
        Engine& engine = session.engine();
        WebPage::Handlers handlers;
        handlers.press = [&engine](Vec2 p) { engine.input().PointerPress(p); };
        handlers.move = [&engine](Vec2 p) { engine.input().PointerMove(p); };
        handlers.release = [&engine](Vec2 p) { engine.input().PointerRelease(p); };
        handlers.wheel = [&engine](Vec2 p, float dy) { engine.input().PointerWheel(p, dy); };
        handlers.keyUp = [&engine](const std::string& name) { engine.input().KeyUp(name); };
        handlers.background = [&engine](bool away) {
            engine.Pause(away);
            FlushSaves();
        };
        handlers.quit = [&engine] {
            if (!engine.hasQuit()) {
                engine.Quit();
            }
            engine.audio().SetOutput(nullptr);
            FlushSaves();
        };
        handlers.frame = [this](float dt) { Frame(dt); };
        return handlers;
    }

    void Frame(float dt) {
        Engine& engine = session.engine();
        const double start = emscripten_get_now();
        engine.Frame(dt);
        shown = drawer.Draw({engine.root(), &engine.particles(), &engine.debugText()});
        page.SetViewport(shown);
        if (times.size() == TimedFrames) {
            times.erase(times.begin());
        }
        times.push_back(emscripten_get_now() - start);
        const Scene* scene = engine.scenes().activeScene();
        const std::string name = scene != nullptr ? scene->name() : "";
        if (name != drawnScene) {
            drawnScene = name;
            SceneDrawn(name.c_str());
        }
    }

    Session session;
    WebViewDrawer drawer;
    WebAudioOutput audio;
    WebPage page;
    Viewport shown;
    std::vector<double> times;
    std::string drawnScene;
};

std::unique_ptr<WebGame> game;
std::string answer; // what the last exported call returned, kept until the next

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* eraforge_export() {
    return Answer(game ? game->Export() : "{}");
}
EMSCRIPTEN_KEEPALIVE const char* eraforge_import(const char* json) {
    return Answer(game ? game->Import(json)
                       : R"({"error": "The game has not started.", "restart": false})");
}
EMSCRIPTEN_KEEPALIVE const char* eraforge_view(const char* path) {
    return Answer(game ? game->Describe(path) : "{\"found\":false}");
}
EMSCRIPTEN_KEEPALIVE const char* eraforge_frame_times(int reset) {
    if (!game) {
        return Answer("{}");
    }
    Answer(game->FrameTimes());
    if (reset != 0) {
        game->ResetFrameTimes();
    }
    return answer.c_str();
}
}

int main() {
    try {
        game = std::make_unique<WebGame>();
    } catch (const ContentError& e) {
        std::fprintf(stderr, "eraforge: %s\n", e.what());
        StartFailed(e.what());
        return 2;
    }
    game->Run();
    return 0;
}
