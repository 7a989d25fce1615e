#include "app/Session.h"

#include "game/scenes/SceneRegistry.h"

#include <random>

namespace {

EngineOptions EngineOptionsOf(const Options& options, const Session::Start& start) {
    EngineOptions engine;
    engine.systemClock = start.systemClock;
    engine.clockStart = start.clockStart;
    engine.dataDir = options.dataDir;
    if (start.seed) {
        engine.seed = *start.seed;
    } else if (options.seed) {
        engine.seed = *options.seed;
    } else if (start.systemClock) {
        // Played in the window, every run draws differently; headless runs repeat.
        engine.seed = std::random_device{}();
    }
    return engine;
}

} // namespace

Session::Session(const Options& options, const Start& start)
    : engine_(std::make_unique<Engine>(EngineOptionsOf(options, start))) {
    SceneSettings settings;
    settings.debugLog = DebugLogWanted(options);
    SceneRegistry::RegisterAll(*engine_, pictures_, settings, options.contentDir);
    engine_->scenes().LoadScene(SceneRegistry::FirstScene);
}

bool Session::DebugLogWanted(const Options& options) {
#ifdef NDEBUG
    return options.debug;
#else
    (void)options;
    return true;
#endif
}
