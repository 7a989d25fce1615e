// What the mines' prices cost: one price at a level and buy amount, and a change of the buy
// amount, which reprices every mine of the real main scene and re-judges its buttons.

#include "../tests/support/MainSceneRun.h"
#include "app/Session.h"
#include "engine/runtime/Engine.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/MineItem.h"
#include "game/economy/Prices.h"
#include "game/save/FileSystem.h"
#include "game/scenes/MainScene.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_CalculateUpgradeCost(benchmark::State& state) {
    const auto level = static_cast<int>(state.range(0));
    const auto buyAmount = static_cast<int>(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalculateUpgradeCost(level, 20.0f, 1.16f, buyAmount));
    }
}
BENCHMARK(BM_CalculateUpgradeCost)
    ->Args({10, 1})
    ->Args({100, 1})
    ->Args({100, 100})
    ->Args({1000, 100})
    ->Unit(benchmark::kNanosecond);

// Every mine open at level 500, so each price walks 500 levels.
void BM_BuyAmountChangeReprice(benchmark::State& state) {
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
        mine.clickLevel = 250;
        mine.autoLevel = 250;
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
BENCHMARK(BM_BuyAmountChangeReprice)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
