// What a change of the buy amount costs: it reprices every mine of the real main scene and
// re-judges its buttons.

#include "../tests/support/MainSceneRun.h"
#include "app/Session.h"
#include "engine/runtime/Engine.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/MineItem.h"
#include "game/save/FileSystem.h"
#include "game/scenes/MainScene.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Every mine open, each price at the level given.
void BM_BuyAmountChangeReprice(benchmark::State& state) {
    const auto level = static_cast<int>(state.range(0));
    const support::TempFolder folder; // its own, so two runs on one machine keep apart
    Options options;
    options.dataDir = folder.path().string();
    Session::Start start;
    start.seed = 1;
    auto session = std::make_unique<Session>(options, start);
    session->engine().scenes().LoadScene(MainScene::Name);
    FileSystem& store = *FileSystem::instance;
    store.lastActiveMine(static_cast<int>(store.mines.size()) - 1);
    for (Mine& mine : store.mines) {
        mine.clickLevel = level;
        mine.autoLevel = level;
    }
    session->engine().Quit();
    session = std::make_unique<Session>(options, start);
    session->engine().scenes().LoadScene(MainScene::Name);
    session->engine().Frame(1.0f / 60.0f);

    BuyAmount& buyAmount = *BuyAmount::instance;
    int entry = 0;
    for (auto _ : state) {
        entry = 1 - entry;
        buyAmount.Change(entry * 2); // between the first and the last amount
    }
    state.counters["mines"] = static_cast<double>(FileSystem::instance->mines.size());
    session.reset();
}
BENCHMARK(BM_BuyAmountChangeReprice)->Arg(250)->Arg(10000000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
