/*
 * Plays short scripts headless through ScriptRunner against a real Session and checks the exit
 * code, the messages and what reached the game. ScriptRun parses the text, starts the session,
 * loads a small scene of buttons and gives the runner a callback that advances the engine by one
 * frame. The buttons and the probe component write to one shared log, so its order is the order in
 * which events arrived. Each Play builds a new session, while the log and both output streams keep
 * adding up.
 */
#include "app/ScriptRunner.h"

#include "app/GameRunner.h"
#include "app/Session.h"
#include "engine/runtime/Scene.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

// Tells the run's story: keys seen, background and foreground, quitting, clicks.
class Probe : public Component {
  public:
    explicit Probe(std::vector<std::string>& log) : log(log) {}

  protected:
    void Update(float) override {
        if (engine().input().GetKeyUp("end")) {
            log.push_back("end at frame " + std::to_string(engine().frameCount()));
        }
    }
    void OnApplicationPause(bool paused) override {
        log.push_back(paused ? "background" : "foreground");
    }
    void OnApplicationQuit() override { log.push_back("quit"); }

  private:
    std::vector<std::string>& log;
};

// The listener keeps the name as a bare pointer, so callers must pass a string that outlives the
// view, such as a literal.
View& AddButton(View& root, const char* name, Vec2 anchor, std::vector<std::string>& log) {
    View& view = root.CreateChild(name).SetAnchor(anchor).SetSize({200, 100});
    view.AddButton().AddListener([&log, name] { log.push_back(std::string("click ") + name); });
    return view;
}

// A script played headless against the real session, on a small scene of its own.
class ScriptRun {
  public:
    ScriptRun() { options.dataDir = folder.path().string(); }

    // Returns the runner's exit code. Parsing comes first because HeadlessStart needs the script,
    // so a bad line throws from here before any session exists. Without a screenshot hook the
    // runner gets an empty one.
    int Play(const std::string& text, ScriptRunner::ScreenshotHook screenshot = {}) {
        std::istringstream in(text);
        const Script script = Script::Parse(in, "run.txt");
        session = std::make_unique<Session>(options, HeadlessStart(script));
        engine().scenes().Register("Probe", [this](Scene& scene) { Build(scene); });
        engine().scenes().LoadScene("Probe");
        ScriptRunner runner(
            *session, out, err, [this](float dt) { engine().Frame(dt); }, std::move(screenshot));
        return runner.Run(script);
    }

    Engine& engine() { return session->engine(); }

    // Removed after the session that writes into it is gone.
    const support::TempFolder folder;
    Options options;
    std::unique_ptr<Session> session;
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> log;

  private:
    // Each view sets up one answer the tests expect: "ok" can be tapped, "hidden" is inactive,
    // "off" has its button disabled, "under" lies beneath another view and "label" has no button
    // at all. The label's quotes and line break exercise the escaping done by print.
    void Build(Scene& scene) {
        View& root = scene.root();
        AddButton(root, "ok", {0.5f, 0.2f}, log);
        AddButton(root, "hidden", {0.5f, 0.4f}, log).Hide();
        AddButton(root, "off", {0.5f, 0.6f}, log).button->interactable = false;
        AddButton(root, "under", {0.5f, 0.8f}, log);
        // Shares the anchor of "under", comes after it and is larger (300 by 300 against 200 by
        // 100), so no point of that button stays free.
        root.CreateChild("cover").SetAnchor({0.5f, 0.8f}).SetSize({300, 300}).AddImage();
        View& change = AddButton(root, "change", {0.2f, 0.2f}, log);
        // Added after the logging listener, so one tap both logs the click and asks for the other
        // scene.
        change.button->AddListener([this] { engine().scenes().LoadScene("Loading"); });
        root.CreateChild("label").AddText().text = "Gold \"x\"\n2";
        Image& bar = root.CreateChild("bar").AddImage();
        bar.fillAmount = 0.25f;
        // Otherwise this later image could take taps meant for the buttons created before it.
        bar.raycastTarget = false;
        scene.Add<Probe>(log);
    }
};

TEST(ScriptRunner, WaitAndFramesMoveTheGameAndTheClockByTheirFrames) {
    ScriptRun run;
    DateTime start;
    ASSERT_TRUE(Script::ParseIsoTime("2024-02-29T23:59:30", start));
    EXPECT_EQ(run.Play("set-clock 2024-02-29T23:59:30\nwait 0.5\nframes 3 0.25\n"), 0);
    // wait 0.5 runs as 30 frames of 1/60 s and the next line adds 3 of 0.25 s: 33 frames and 0.5 +
    // 0.75 = 1.25 s.
    EXPECT_EQ(run.engine().frameCount(), 33);
    EXPECT_NEAR(run.engine().time(), 1.25, 1e-5);
    const double clockMoved = static_cast<double>(run.engine().clock().Now().ticks - start.ticks) /
                              DateTime::TicksPerSecond;
    EXPECT_NEAR(clockMoved, 1.25, 1e-5);

    // With no set-clock the headless clock starts at local time, then moves only by frames.
    ScriptRun local;
    const DateTime before = Clock::SystemNow();
    EXPECT_EQ(local.Play("frames 2 3600\n"), 0);
    const double ahead = static_cast<double>(local.engine().clock().Now().ticks - before.ticks) /
                         DateTime::TicksPerSecond;
    // Two frames of 3600 s make 7200 s. The wide tolerance covers the real time spent between
    // reading the system clock and starting the session.
    EXPECT_NEAR(ahead, 7200.0, 5.0);
}

// Frames that would take the clock past the year 9999 would pass no game time at all.
TEST(ScriptRunner, FramesPastTheClocksLastDateStopTheRun) {
    ScriptRun run;
    EXPECT_EQ(run.Play("set-clock 9999-12-31T23:00:00\nwait 1\nframes 100 3600\nwait 1\n"), 1);
    EXPECT_EQ(run.err.str(),
              "run.txt:3: runs past the last time the clock holds (the end of the year 9999)\n");
    EXPECT_EQ(run.engine().frameCount(), 60);
}

TEST(ScriptRunner, AFolderGivenAsTheScriptIsRefused) {
    EXPECT_THROW(
        {
            try {
                Script::Load(std::filesystem::temp_directory_path().string());
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("cannot open the script: not a file"),
                          std::string::npos)
                    << e.what();
                // The message is checked here, then the exception goes on so that EXPECT_THROW can
                // check its type.
                throw;
            }
        },
        std::runtime_error);
}

TEST(ScriptRunner, TapsLandInTheNextFrameAndRefusalsGoToStandardError) {
    ScriptRun run;
    // A refused tap is reported with its line number but does not stop the run, hence the exit
    // code 0. The closing wait gives the accepted tap frames to land in.
    EXPECT_EQ(run.Play("tap ok\n"
                       "tap hidden\n"
                       "tap off\n"
                       "tap under\n"
                       "tap label\n"
                       "wait 0.05\n"),
              0);
    EXPECT_EQ(run.log, (std::vector<std::string>{"click ok"}));
    EXPECT_EQ(run.err.str(), "run.txt:2: tap hidden did nothing: hidden\n"
                             "run.txt:3: tap off did nothing: not interactable\n"
                             "run.txt:4: tap under did nothing: covered by cover\n"
                             "run.txt:5: tap label did nothing: not a button\n");
}

TEST(ScriptRunner, ATapThatChangesTheSceneChangesItAtTheFrameEnd) {
    ScriptRun run;
    // versionText belongs to the Loading scene, so print finds it only if the change took place
    // during the wait. A path naming no view would end the run with 1.
    EXPECT_EQ(run.Play("tap change\nwait 0.05\nprint versionText\n"), 0);
    EXPECT_EQ(run.engine().scenes().activeScene()->name(), "Loading");
    EXPECT_NE(run.out.str().find("versionText: active=true"), std::string::npos) << run.out.str();
}

TEST(ScriptRunner, APathNamingNoViewStopsTheRunAtItsLine) {
    for (const char* command : {"tap", "print"}) {
        ScriptRun run;
        // "ok" exists but has no child called "nothing", so the message gives both the whole path
        // and the part that failed. The quit after it would set hasQuit if the run went on.
        EXPECT_EQ(run.Play(std::string("wait 0.05\n") + command + " ok/nothing\nquit\n"), 1);
        EXPECT_EQ(run.err.str(), "run.txt:2: no view at ok/nothing (nothing named nothing)\n");
        EXPECT_FALSE(run.engine().hasQuit()) << "the lines after it never ran";
    }
}

TEST(ScriptRunner, PrintWritesPathActiveTextInteractableAndFill) {
    ScriptRun run;
    EXPECT_EQ(run.Play("print label\nprint ok\nprint off\nprint hidden\nprint bar\n"), 0);
    // A dash marks what a view does not have. "hidden" still prints interactable=true, because
    // that is the button's own flag and not whether it can be tapped now. Fill has three decimals.
    EXPECT_EQ(run.out.str(),
              "label: active=true text=\"Gold \\\"x\\\"\\n2\" interactable=- fill=-\n"
              "ok: active=true text=- interactable=true fill=-\n"
              "off: active=true text=- interactable=false fill=-\n"
              "hidden: active=false text=- interactable=true fill=-\n"
              "bar: active=true text=- interactable=- fill=0.250\n");
}

TEST(ScriptRunner, KeysBackgroundForegroundAndQuitReachTheGame) {
    ScriptRun run;
    // The first wait takes frames 1 to 3, the key is seen in frame 4 and the second wait ends at
    // frame 6. Background, foreground and quit add no frames. The script writes End where the
    // probe asks for "end", so the case of a key name must not matter.
    EXPECT_EQ(run.Play("wait 0.05\nkey End\nwait 0.05\nbackground\nforeground\nquit\nwait 1\n"), 0);
    EXPECT_EQ(run.log,
              (std::vector<std::string>{"end at frame 4", "background", "foreground", "quit"}));
    EXPECT_TRUE(run.engine().hasQuit());
    EXPECT_EQ(run.engine().frameCount(), 6) << "no frames after quit";
}

TEST(ScriptRunner, SeedStartsTheRandomSourceAfresh) {
    ScriptRun run;
    // The wait comes before the seed, so whatever the frames drew from the random source must not
    // affect the five numbers compared below.
    EXPECT_EQ(run.Play("wait 0.05\nseed 42\n"), 0);
    Random expected(42);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(run.engine().random().Range(0, 1000000), expected.Range(0, 1000000));
    }
}

TEST(ScriptRunner, ScreenshotsGoThroughTheHookAndItsFailureStopsTheRun) {
    ScriptRun plain;
    EXPECT_EQ(plain.Play("screenshot a.png\n"), 1);
    EXPECT_EQ(plain.err.str(), "run.txt:1: screenshots need the SDL build\n");

    ScriptRun hooked;
    std::vector<std::string> files;
    const auto hook = [&files](Session&, const std::string& file, std::string& error) {
        files.push_back(file);
        error = "disk full";
        // True for the first file, false for the second. The error text is set both times, so the
        // single message expected below shows that it counts only on failure.
        return files.size() < 2;
    };
    EXPECT_EQ(hooked.Play("screenshot one.png\nscreenshot two.png\nquit\n", hook), 1);
    EXPECT_EQ(files, (std::vector<std::string>{"one.png", "two.png"}));
    EXPECT_EQ(hooked.err.str(), "run.txt:2: disk full\n");
}

} // namespace
