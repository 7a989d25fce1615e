#pragma once

// A headless run of the real game for tests: the real content, a data folder (a fresh
// temporary one unless given), a set clock and seed, the main scene loaded at once without
// the intro. Views are found and tapped by path exactly as scripts do, the store is read in
// memory and on disk, and the run can go to the background, quit and start again on the same
// folder.
//
//   support::MainSceneRun run;            // first start, one frame run
//   run.Tap("mineContainer/0/Click");
//   run.Wait(2.0);
//   EXPECT_EQ(run.store().mines[0].clickLevel, 1);
//   run.Restart(300.0);                   // quit, five minutes away, start again

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "engine/device/CivilTime.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "engine/ui/ViewPath.h"
#include "game/content/Content.h"
#include "game/content/ContentLoader.h"
#include "game/save/FileSystem.h"
#include "game/save/SaveCodec.h"
#include "game/scenes/MainScene.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace support {

// A folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "eraforge-run-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The game's own content, loaded once, for the values tests expect.
inline const Content& GameContent() {
    static const Content content = ContentLoader::Load(ContentLoader::DefaultFolder());
    return content;
}

// Local time from its calendar parts.
inline DateTime LocalTime(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0) {
    return CivilTime{year, month, day, hour, minute, second}.ToDateTime(DateTimeKind::Local);
}

inline DateTime SecondsAfter(DateTime time, double seconds) {
    time.ticks += static_cast<std::int64_t>(std::llround(seconds * DateTime::TicksPerSecond));
    return time;
}

class MainSceneRun {
  public:
    struct Setup {
        // Empty: a fresh temporary folder, removed when the run is destroyed.
        std::string dataDir;
        // Empty: the game's own content.
        std::string contentDir;
        DateTime clock = LocalTime(2024, 3, 1, 10, 0, 0);
        std::uint32_t seed = 1;
        // As --debug: the debug log overlay and the developer keys, also in release builds.
        bool debug = false;
        // Runs the first frame, so every component has had its Start.
        bool firstFrame = true;
        // Writes a saved game into the data folder before the first start.
        std::function<void(const std::string& dataDir)> prepare;
    };

    // The defaults on a data folder prepared by the caller.
    static Setup In(std::string dataDir) {
        Setup setup;
        setup.dataDir = std::move(dataDir);
        return setup;
    }

    MainSceneRun() : MainSceneRun(Setup{}) {}
    explicit MainSceneRun(Setup setup) : setup_(std::move(setup)) {
        if (setup_.dataDir.empty()) {
            temp_.emplace();
            setup_.dataDir = temp_->path().string();
        }
        if (setup_.prepare) {
            setup_.prepare(setup_.dataDir);
        }
        Start(setup_.clock);
    }
    ~MainSceneRun() { session_.reset(); }
    MainSceneRun(const MainSceneRun&) = delete;
    MainSceneRun& operator=(const MainSceneRun&) = delete;

    Session& session() { return *session_; }
    Engine& engine() { return session_->engine(); }
    const std::string& dataDir() const { return setup_.dataDir; }

    // The store of the scene now loaded; throws when the scene has none.
    FileSystem& store() {
        if (FileSystem::instance == nullptr) {
            throw std::logic_error("no save store in the scene");
        }
        return *FileSystem::instance;
    }
    // The first component of type T in the main scene, or nullptr.
    template <class T> T* Find() const {
        Scene* scene = session_->engine().scenes().activeScene();
        return scene != nullptr ? scene->Find<T>() : nullptr;
    }

    // Frames of dt seconds each; a quit run makes none.
    void Frames(int count, float dt = Script::WaitStep) {
        for (int i = 0; i < count && !engine().hasQuit(); ++i) {
            engine().Frame(dt);
        }
    }
    // As the script's `wait`: frames of 1/60 s until the time has passed.
    void Wait(double seconds) {
        Frames(static_cast<int>(std::llround(seconds / Script::WaitStep)));
    }

    // nullptr when nothing is at the path.
    View* FindView(const std::string& path) const {
        const View* root = session_->engine().root();
        return root != nullptr ? FindPath(*root, path) : nullptr;
    }
    // Throws, naming the segment that found nothing, when nothing is at the path.
    View& Get(const std::string& path) const {
        const View* root = session_->engine().root();
        const PathMatch match = root != nullptr ? FindPathMatch(*root, path) : PathMatch{};
        if (match.view == nullptr) {
            throw std::out_of_range("no view at " + path + " (nothing named " +
                                    match.failedSegment + ")");
        }
        return *match.view;
    }
    // The text of the label at the path; empty when it has none.
    std::string TextOf(const std::string& path) const {
        const View& view = Get(path);
        return view.text ? view.text->text : std::string();
    }
    // The line a script's `print` writes.
    std::string Print(const std::string& path) const {
        return ScriptRunner::Describe(path, Get(path));
    }

    // Scrolls the list around the view at the path, if any, until the view lies inside the
    // list's viewport, as a player drags a list to reach a row.
    void ScrollIntoView(const std::string& path) {
        View& view = Get(path);
        for (View* up = view.parent(); up != nullptr; up = up->parent()) {
            ScrollView* list = up->scrollView();
            if (list == nullptr) {
                continue;
            }
            const Rect shown = ScreenRect(*up);
            const Rect rect = ScreenRect(view);
            const float below = rect.y + rect.height - (shown.y + shown.height);
            const float above = shown.y - rect.y;
            if (below > 0.0f) {
                list->ScrollBy(below);
            } else if (above > 0.0f) {
                list->ScrollBy(-above);
            }
            return;
        }
    }

    // A script's `tap`, then the frame whose input it lands in. Through the real hit test: a
    // hidden, covered or disabled button is not clicked, and the result says why.
    TapResult Tap(const std::string& path) {
        TapResult result = CheckTap(*engine().root(), path);
        if (result.view != nullptr) {
            RunScript("tap " + path);
        }
        Frames(1);
        result.clicked = result.clickable;
        return result;
    }

    // Runs script lines (the headless script language) on this run; returns the exit code and
    // leaves what `print` wrote in out and the errors in err.
    int RunScript(const std::string& text, std::string* out = nullptr, std::string* err = nullptr) {
        std::istringstream in(text);
        const Script script = Script::Parse(in, "test-script");
        std::ostringstream printed;
        std::ostringstream errors;
        Engine& running = engine();
        ScriptRunner runner(*session_, printed, errors, [&running](float dt) { running.Frame(dt); },
                            {});
        const int code = runner.Run(script);
        if (out != nullptr) {
            *out = printed.str();
        }
        if (err != nullptr) {
            *err = errors.str();
        }
        return code;
    }

    void Background() { engine().Pause(true); }
    void Foreground() { engine().Pause(false); }
    // An orderly quit: every component hears it and the scene goes.
    void Quit() {
        if (!engine().hasQuit()) {
            engine().Quit();
        }
    }
    // Ends the run without a quit, as when the process is killed.
    void Kill() {
        lastClock_ = engine().clock().Now();
        session_.reset();
    }

    // Quits (unless already quit or killed), lets awaySeconds pass on the clock and starts
    // again on the same data folder.
    void Restart(double awaySeconds = 0.0) {
        if (session_) {
            lastClock_ = engine().clock().Now();
            Quit();
            session_.reset();
        }
        Start(SecondsAfter(lastClock_, awaySeconds));
    }

    // The file of a key in the data folder.
    std::filesystem::path SaveFile(const std::string& key) const {
        return std::filesystem::path(setup_.dataDir) / (key + ".save");
    }
    bool Saved(const std::string& key) const { return std::filesystem::exists(SaveFile(key)); }
    // The value of a key as its file holds it; throws when the file is missing or unreadable.
    template <class T> T ReadSaved(const std::string& key) const {
        const DataDirectory folder(setup_.dataDir);
        return SaveCodec::Decode<T>(folder.ReadAll(key + ".save"));
    }
    // Writes a key's file as the store would, to prepare a saved game before a start.
    template <class T>
    static void WriteSaved(const std::string& dataDir, const std::string& key, const T& value) {
        DataDirectory folder(dataDir);
        folder.WriteAtomic(key + ".save", SaveCodec::Encode(value));
    }

  private:
    void Start(DateTime clock) {
        Options options;
        options.dataDir = setup_.dataDir;
        options.contentDir = setup_.contentDir;
        options.debug = setup_.debug;
        Session::Start start;
        start.clockStart = clock;
        start.seed = setup_.seed;
        session_ = std::make_unique<Session>(options, start);
        // Straight to the main scene: the intro is the loading scene's business.
        engine().scenes().LoadScene(MainScene::Name);
        if (setup_.firstFrame) {
            Frames(1);
        }
    }

    Setup setup_;
    std::optional<TempFolder> temp_;
    std::unique_ptr<Session> session_;
    DateTime lastClock_;
};

} // namespace support
