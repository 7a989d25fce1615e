// The save store's disk work: a whole start (load, list sizes, every key written once) and the
// commits the game makes while it runs: one small key, an autosave with nothing to write, and
// one with the mines and ages moved on.
#include "engine/runtime/Engine.h"
#include "game/save/FileSystem.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sizes for a full-sized save: ten mines and six ages of eight items, so 48 age items in all.
SaveContentCounts Counts() {
    return SaveContentCounts{.mineSize = 10,
                             .boostSize = 8,
                             .chestSize = 4,
                             .maxActiveMission = 3,
                             .clothesSize = 30,
                             .offerSize = 5,
                             .collectionSize = 12,
                             .equippableClothesSize = 3,
                             .ageItemSize = {8, 8, 8, 8, 8, 8}};
}

struct Run {
    // Named after the process id, so two benchmarks running at once do not write into each other's
    // saves. It must stay declared above engine, whose options are built from it.
    fs::path folder = fs::temp_directory_path() / ("eraforge-bench-" + std::to_string(::getpid()));
    Engine engine{Options(folder)};

    static EngineOptions Options(const fs::path& folder) {
        EngineOptions options;
        options.dataDir = folder.string();
        options.languageCode = "en";
        return options;
    }

    Run() {
        engine.log().echo = false;
        // The scene holds the store and nothing else, so loading it costs little beyond the
        // store's own start.
        engine.scenes().Register("MainScene",
                                 [](Scene& scene) { scene.Add<FileSystem>(Counts()); });
    }
    ~Run() { fs::remove_all(folder); }

    // Loads the scene anew on each call and returns the store of the scene now active. Take the
    // reference again after another Start.
    FileSystem& Start() {
        engine.scenes().LoadScene("MainScene");
        return *engine.scenes().activeScene()->Find<FileSystem>();
    }
};

void StartOfASavedGame(benchmark::State& state) {
    Run run;
    // One start and one write happen before timing, so the measured starts find an existing save
    // and not an empty folder.
    run.Start().gold(5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&run.Start());
    }
}
BENCHMARK(StartOfASavedGame)->Unit(benchmark::kMillisecond);

void OneSmallKey(benchmark::State& state) {
    Run run;
    FileSystem& store = run.Start();
    int gold = 0;
    for (auto _ : state) {
        store.gold(++gold);
        benchmark::DoNotOptimize(store.Commit());
    }
}
BENCHMARK(OneSmallKey)->Unit(benchmark::kMillisecond);

// What an autosave costs when play changed nothing: every key encoded and compared.
void CommitWithNothingChanged(benchmark::State& state) {
    Run run;
    FileSystem& store = run.Start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Commit());
    }
}
BENCHMARK(CommitWithNothingChanged)->Unit(benchmark::kMicrosecond);

// An autosave of a few seconds of play: the mines and ages moved on, written as one group.
void MinesAndAges(benchmark::State& state) {
    Run run;
    FileSystem& store = run.Start();
    for (auto _ : state) {
        ++store.mines[0].clickLevel;
        ++store.ages[0].levels[0];
        benchmark::DoNotOptimize(store.Commit());
    }
}
BENCHMARK(MinesAndAges)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
