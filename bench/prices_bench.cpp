// What prices cost as levels grow: one price at a level, from the power its producer keeps, up
// to the highest level an import accepts; and a start of the main scene with every producer at
// a level, the first start of the process (which walks each multiplier's powers once) beside
// the later ones.

#include "../tests/support/MainSceneRun.h"
#include "game/content/ContentSaveLimits.h"
#include "game/economy/UpgradeCost.h"
#include "game/save/Age.h"
#include "game/save/Mine.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <string>
#include <vector>

namespace {

using support::MainSceneRun;

// The first mine's tap price, the content's fastest growth.
constexpr float BaseCost = 20.0f;
constexpr float CostMultiplier = 1.16f;

void BM_PriceAtLevel(benchmark::State& state, int buyAmount) {
    UpgradeCost cost(BaseCost, CostMultiplier);
    cost.Level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(cost.Price(buyAmount));
    }
}

// A purchase of ten levels, then the price of the next ten.
void BM_PurchaseAtLevel(benchmark::State& state) {
    const auto level = static_cast<int>(state.range(0)) - 10;
    UpgradeCost cost(BaseCost, CostMultiplier);
    cost.Level(level);
    for (auto _ : state) {
        UpgradeCost bought = cost;
        bought.Level(level + 10);
        benchmark::DoNotOptimize(bought.Price(10));
    }
}

// Every mine and age item open, at one level.
void PrepareEveryProducerAt(const std::string& dataDir, int level) {
    const Content& content = support::GameContent();
    const std::vector<int>& itemsPerAge = content.storeCounts.ageItemSize;
    std::vector<::Mine> mines(content.mines.size());
    for (::Mine& mine : mines) {
        mine.clickLevel = level;
        mine.autoLevel = level;
    }
    std::vector<Age> ages;
    for (const int size : itemsPerAge) {
        Age& age = ages.emplace_back(size);
        for (int& itemLevel : age.levels) {
            itemLevel = level;
        }
    }
    MainSceneRun::WriteSaved(dataDir, "gold", 0);
    MainSceneRun::WriteSaved(dataDir, "mines", mines);
    MainSceneRun::WriteSaved(dataDir, "ages", ages);
    MainSceneRun::WriteSaved(dataDir, "lastActiveMine", static_cast<int>(mines.size()) - 1);
    MainSceneRun::WriteSaved(dataDir, "lastActiveAge", static_cast<int>(ages.size()) - 1);
    MainSceneRun::WriteSaved(dataDir, "lastActiveAgeItem", itemsPerAge.back() - 1);
}

// This thread's processor time: the start's saves wait on the disk, which the wall clock counts.
double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A start of the main scene, through its first frame, on a save prepared once.
void BM_StartWithEveryProducerAt(benchmark::State& state) {
    const support::TempFolder folder;
    const std::string dataDir = folder.path().string();
    PrepareEveryProducerAt(dataDir, static_cast<int>(state.range(0)));
    bool first = true;
    for (auto _ : state) {
        const double begin = CpuMilliseconds();
        {
            MainSceneRun run(MainSceneRun::In(dataDir));
            if (first) {
                state.counters["first_cpu_ms"] = CpuMilliseconds() - begin;
                first = false;
            }
            state.PauseTiming(); // the quit's saves are not the start's
        }
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv) {
    const int highest = ContentSaveLimits::Of(support::GameContent()).maxLevel;
    const std::vector<long> levels = {10, 1000, 100000, 10000000, highest};
    // Before any price: the first start at ten million is the process's first walk of the
    // powers.
    benchmark::RegisterBenchmark("BM_StartWithEveryProducerAt", BM_StartWithEveryProducerAt)
        ->Arg(10000000)
        ->Arg(120)
        ->Unit(benchmark::kMillisecond);
    for (const int buyAmount : {1, 100}) {
        auto* price = benchmark::RegisterBenchmark(
            ("BM_PriceAtLevel/buy" + std::to_string(buyAmount)).c_str(), BM_PriceAtLevel,
            buyAmount);
        for (const long level : levels) {
            price->Arg(level);
        }
    }
    auto* purchase = benchmark::RegisterBenchmark("BM_PurchaseAtLevel", BM_PurchaseAtLevel);
    for (const long level : levels) {
        purchase->Arg(level);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
