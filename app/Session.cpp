/*
 * Builds one engine from the command line and the caller's Start, then gets it ready to run
 * frames. The engine's options are settled first, so a data folder that fails throws before an
 * engine exists. The log is then watched, the scenes are registered and the first one is loaded,
 * in that order.
 */
#include "app/Session.h"

#include "engine/storage/DataDirectory.h"
#include "game/scenes/SceneRegistry.h"
#include "game/shell/AdManager.h"

#include <random>

namespace {

EngineOptions EngineOptionsOf(const Options& options, const Session::Start& start) {
    EngineOptions engine;
    engine.systemClock = start.systemClock;
    engine.clockStart = start.clockStart;
    // Made here, before any scene: a folder that cannot be used stops the start with its reason.
    engine.dataDir = DataDirectory(DataDirectory::Resolve(options.dataDir)).Root().string();
    engine.ads = AdManager::LocalOptions();
    // The caller's seed wins over the command line's. A headless run given neither keeps the
    // default of EngineOptions.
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
    // Subscribed before the scenes are registered, so errors logged while registering or loading
    // them count too.
    countErrors_ = engine_->log().messageReceived.Subscribe(
        [this](const std::string&, const std::string&, LogType type) {
            errors_ += type == LogType::Error || type == LogType::Exception ? 1 : 0;
        });
    SceneSettings settings;
    settings.debugLog = DebugLogWanted(options);
    settings.developerKeys = settings.debugLog;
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
