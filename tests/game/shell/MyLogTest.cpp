/*
 * Runs the log overlay inside a bare engine with a single scene and compares the text it has
 * gathered with what was written to the engine's log. MyLogRun builds that engine, and overlay()
 * finds the component in the active scene, so the scene has to be loaded first. Messages reach the
 * overlay through the log alone; the tests never hand it text directly.
 */
#include "game/shell/MyLog.h"

#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace {

struct MyLogRun {
    MyLogRun() {
        // Registered before LoadScene, which looks the scene up by this name.
        engine.scenes().Register("Log", [](Scene& scene) { scene.Add<MyLog>(); });
        engine.scenes().LoadScene("Log");
        engine.log().echo = false;
    }
    MyLog& overlay() { return *engine.scenes().activeScene()->Find<MyLog>(); }

    Engine engine;
};

TEST(MyLogTest, EachMessageIsOneEntryOnANewLineAndAnExceptionAddsItsTrace) {
    const struct {
        LogType type;
        const char* entry;
    } cases[] = {
        {LogType::Log, "\n [Log] : abc"},
        {LogType::Warning, "\n [Warning] : abc"},
        {LogType::Error, "\n [Error] : abc"},
        {LogType::Assert, "\n [Assert] : abc"},
        {LogType::Exception, "\n [Exception] : abc\nat Mine.Click\nat Button.Press"},
    };
    // The overlay appends, so each case gets a fresh run; a shared one would still hold the
    // entries of earlier cases.
    for (const auto& c : cases) {
        MyLogRun run;
        // The same trace goes in with all five types, and only the Exception entry is expected to
        // carry it.
        run.engine.log().Write(c.type, "abc", "at Mine.Click\nat Button.Press");
        EXPECT_EQ(run.overlay().text(), c.entry);
    }
    MyLogRun run;
    run.engine.log().Message("one");
    run.engine.log().Message("two");
    EXPECT_EQ(run.overlay().text(), "\n [Log] : one\n [Log] : two");
}

TEST(MyLogTest, MessagesWhileDisabledNeverAppearAndTheRestIsKept) {
    MyLogRun run;
    run.engine.log().Message("before");
    run.overlay().SetEnabled(false);
    run.engine.log().Message("while off");
    run.overlay().SetEnabled(true);
    run.engine.log().Message("after");
    EXPECT_EQ(run.overlay().text(), "\n [Log] : before\n [Log] : after");
}

TEST(MyLogTest, DrawsTheWholeTextAtTheTopLeftOnlyWhileEnabled) {
    MyLogRun run;
    run.engine.log().Message("abc");
    run.engine.Frame(1.0f / 60.0f);
    ASSERT_EQ(run.engine.debugText().labels().size(), 1u);
    const DebugText::Label& label = run.engine.debugText().labels().front();
    EXPECT_EQ(label.text, "\n [Log] : abc");
    EXPECT_EQ((std::vector<float>{label.x, label.y, label.width, label.height, label.fontSize}),
              (std::vector<float>{40, 40, 300, 50, 50}));
    EXPECT_EQ(label.color, (Color{255, 255, 255, 255}));

    run.overlay().SetEnabled(false);
    run.engine.Frame(1.0f / 60.0f);
    // Read after another frame, so it shows both that the disabled overlay adds no label and that
    // the previous frame's label does not linger.
    EXPECT_TRUE(run.engine.debugText().labels().empty());
}

} // namespace
