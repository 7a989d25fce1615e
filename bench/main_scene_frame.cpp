// The main scene's game logic, headless, late in a game: every mine and every age item open
// and producing. One frame at 60 frames a second, and one hour of play at that rate.
#include "../tests/support/MainSceneRun.h"
#include "game/economy/AgeItem.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/save/Age.h"
#include "game/save/Mine.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

using support::MainSceneRun;
using support::TempFolder;

constexpr int Level = 120;

// Levels past every unlock, so the whole chain is open, and products that pay no upgrade is
// bought: the frame is the producers' own work.
void PrepareLateGame(const std::string& dataDir) {
    // As many mines and age items as the content has.
    const Content& content = support::GameContent();
    const std::vector<int>& itemsPerAge = content.storeCounts.ageItemSize;
    std::vector<::Mine> mines(content.mines.size());
    for (::Mine& mine : mines) {
        mine.clickLevel = Level;
        mine.autoLevel = Level;
        mine.product = GeneralMath(1.0, 0);
    }
    std::vector<Age> ages;
    for (const int size : itemsPerAge) {
        Age& age = ages.emplace_back(size);
        for (int i = 0; i < size; ++i) {
            age.levels[static_cast<std::size_t>(i)] = Level;
        }
    }
    MainSceneRun::WriteSaved(dataDir, "gold", 0);
    MainSceneRun::WriteSaved(dataDir, "mines", mines);
    MainSceneRun::WriteSaved(dataDir, "ages", ages);
    MainSceneRun::WriteSaved(dataDir, "lastActiveMine", static_cast<int>(mines.size()) - 1);
    MainSceneRun::WriteSaved(dataDir, "lastActiveAge", static_cast<int>(ages.size()) - 1);
    MainSceneRun::WriteSaved(dataDir, "lastActiveAgeItem", itemsPerAge.back() - 1);
}

// Fails the benchmark unless every producer is open with a level.
int CountOpenProducers() {
    const GameController& controller = *GameController::instance;
    int open = 0;
    for (int i = 0; i < controller.mineLength(); ++i) {
        open += controller.mine(i)->isThisUnlocked && controller.mine(i)->autoLevel() > 0;
    }
    int items = 0;
    for (int age = 0; age < controller.ageLength(); ++age) {
        for (const AgeItem* item : controller.ageInfos()[static_cast<std::size_t>(age)].ageItems) {
            ++items;
            open += item->isThisUnlocked && item->level() > 0;
        }
    }
    if (open != controller.mineLength() + items) {
        throw std::logic_error("not every producer is open");
    }
    return open;
}

struct LateGame {
    TempFolder folder;
    std::unique_ptr<MainSceneRun> run;

    LateGame() {
        PrepareLateGame(folder.path().string());
        run = std::make_unique<MainSceneRun>(MainSceneRun::In(folder.path().string()));
        run->Wait(1.0); // past the first ticks and the popups' appearance
    }
};

void BM_MainSceneFrame(benchmark::State& state) {
    LateGame game;
    Engine& engine = game.run->engine();
    state.counters["producers"] = CountOpenProducers();
    for (auto _ : state) {
        engine.Frame(Script::WaitStep);
    }
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_MainSceneHour(benchmark::State& state) {
    constexpr int FramesPerHour = 60 * 60 * 60;
    for (auto _ : state) {
        state.PauseTiming();
        LateGame game;
        Engine& engine = game.run->engine();
        state.ResumeTiming();
        for (int i = 0; i < FramesPerHour; ++i) {
            engine.Frame(Script::WaitStep);
        }
        state.PauseTiming();
        state.counters["producers"] = CountOpenProducers();
        game.run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainSceneHour)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
