// The frame cost of the ages at their busiest: every item of every age open and levelled, the
// visible age's items testing their ingredients every frame without caching, the hidden ages'
// items still producing; against the same game with the ages still closed.

#include "../tests/support/MainSceneRun.h"
#include "app/Session.h"
#include "engine/runtime/Engine.h"
#include "game/save/Age.h"
#include "game/save/FileSystem.h"
#include "game/scenes/MainScene.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr float FrameStep = 1.0f / 60.0f;

std::unique_ptr<Session> StartMain(const std::string& dataDir) {
    Options options;
    options.dataDir = dataDir;
    Session::Start start;
    start.seed = 1;
    auto session = std::make_unique<Session>(options, start);
    session->engine().scenes().LoadScene(MainScene::Name);
    session->engine().Frame(FrameStep);
    return session;
}

// A saved game with every mine open and every item at level 10, then started again from it.
// With the ages closed the items are locked and make nothing: the baseline.
std::unique_ptr<Session> Levelled(const std::string& dataDir, bool agesOpen) {
    auto session = StartMain(dataDir);
    FileSystem& store = *FileSystem::instance;
    store.lastActiveMine(static_cast<int>(store.mines.size()) - 1);
    if (agesOpen) {
        store.lastActiveAge(static_cast<int>(store.ages.size()) - 1);
        store.lastActiveAgeItem(store.ages.back().size - 1);
        for (Age& age : store.ages) {
            for (int& level : age.levels) {
                level = 10;
            }
        }
    }
    session->engine().Quit();
    session.reset();
    return StartMain(dataDir);
}

int ItemCount() {
    int count = 0;
    for (const Age& age : FileSystem::instance->ages) {
        count += age.size;
    }
    return count;
}

// Frames of a main scene made by `start` in a fresh data folder.
template <class StartFn> void RunFrames(benchmark::State& state, StartFn start) {
    const support::TempFolder folder; // its own, so two runs on one machine keep apart
    auto session = start(folder.path().string());
    Engine& engine = session->engine();
    for (auto _ : state) {
        engine.Frame(FrameStep);
    }
    state.counters["items"] = ItemCount();
    session.reset();
}

void BM_AgesClosedFrame(benchmark::State& state) {
    RunFrames(state, [](const std::string& dir) { return Levelled(dir, false); });
}
BENCHMARK(BM_AgesClosedFrame)->Unit(benchmark::kMicrosecond);

void BM_EveryAgeOpenFrame(benchmark::State& state) {
    RunFrames(state, [](const std::string& dir) { return Levelled(dir, true); });
}
BENCHMARK(BM_EveryAgeOpenFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
