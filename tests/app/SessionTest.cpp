#include "app/Session.h"

#include "game/shell/MyLog.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// The overlay of both scenes, from the start of the run to the main scene.
TEST(Session, TheDebugLogIsOnInDebugBuildsAndWithDebug) {
    // Of this process alone: other builds may run the same test at the same time.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("eraforge-session-test-" + std::to_string(getpid()));
    for (const bool debug : {false, true}) {
        std::filesystem::remove_all(folder);
        Options options;
        options.dataDir = folder.string();
        options.debug = debug;
        Session session(options, {});
        Engine& engine = session.engine();
#ifdef NDEBUG
        const bool wanted = debug;
#else
        const bool wanted = true;
#endif
        for (const char* scene : {"Loading", "MainScene"}) {
            while (engine.scenes().activeScene()->name() != scene && engine.time() < 20.0) {
                engine.Frame(1.0f / 30.0f);
            }
            ASSERT_EQ(engine.scenes().activeScene()->name(), scene);
            const MyLog* overlay = engine.scenes().activeScene()->Find<MyLog>();
            ASSERT_NE(overlay, nullptr) << scene;
            EXPECT_EQ(overlay->enabled(), wanted) << scene << (debug ? " with --debug" : "");
        }
        engine.Quit();
    }
    std::filesystem::remove_all(folder);
}

} // namespace
