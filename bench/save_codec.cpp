// Encoding and decoding of the big save files in memory, beside BinaryFormatter doing the same
// with the same records (tools/mono, timed in this run when Mono is installed). The
// BinaryFormatter rows carry Mono's times; each of ours has a "speedup" counter against them.
// Then the reader on a hostile stream, by its size.
#include "engine/storage/nrbf/FormatError.h"
#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"
#include "game/save/SaveCodec.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace {

// The records tools/mono/Program.cs times: 10 mines with three missions each, 6 ages of 8.
Mission BenchMission(int i) {
    Mission mission;
    mission.missionCount = 3;
    mission.missionIds = {i, i + 10, i + 20};
    mission.missionProduct = GeneralMath(2.0 + i, i);
    return mission;
}

std::vector<Mine> BenchMines() {
    std::vector<Mine> mines(10);
    for (int i = 0; i < 10; ++i) {
        mines[i].Save(10 + 7 * i, 3 * i, GeneralMath(1.5 + 0.25 * i, 3 * i), BenchMission(i));
    }
    return mines;
}

std::vector<Age> BenchAges() {
    std::vector<Age> ages;
    for (int a = 0; a < 6; ++a) {
        Age age(8);
        for (int k = 0; k < 8; ++k) {
            age.Save(k, 10 * a + k + 1, GeneralMath(1.25 + k, a + k), BenchMission(8 * a + k));
        }
        ages.push_back(age);
    }
    return ages;
}

struct MonoCase {
    double serializeSeconds = 0;
    double deserializeSeconds = 0;
    double bytes = 0;
};

// Runs the Mono tool's bench once: case name to its times; empty without Mono.
const std::map<std::string, MonoCase>& Mono() {
    static const std::map<std::string, MonoCase> cases = [] {
        std::map<std::string, MonoCase> found;
        const std::string dir = "/tmp/eraforge-bench-mono-" + std::to_string(getpid());
        const std::string command = "command -v mono >/dev/null && " +
                                    std::string(ERAFORGE_SOURCE_DIR) + "/tools/mono/build.sh " +
                                    dir + " && mono " + dir + "/Eraforge.exe bench; rm -rf " + dir;
        FILE* pipe = popen(command.c_str(), "r");
        char line[512];
        while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            if (entry.is_object() && entry.contains("case")) {
                found[entry["case"]] = {entry["serialize_us"].get<double>() * 1e-6,
                                        entry["deserialize_us"].get<double>() * 1e-6,
                                        entry["bytes"].get<double>()};
            }
        }
        if (pipe != nullptr) {
            pclose(pipe);
        }
        return found;
    }();
    return cases;
}

void SetSpeedup(benchmark::State& state, const char* name, bool encode) {
    const auto found = Mono().find(name);
    if (found != Mono().end()) {
        const double theirs =
            encode ? found->second.serializeSeconds : found->second.deserializeSeconds;
        // A rate of Mono-seconds per second of ours: how many times faster we are.
        state.counters["speedup"] = benchmark::Counter(
            theirs * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
}

template <class T> void Encode(benchmark::State& state, const char* name, const T& value) {
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = SaveCodec::Encode(value);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
    SetSpeedup(state, name, true);
}

template <class T> void Decode(benchmark::State& state, const char* name, const T& value) {
    const std::vector<std::uint8_t> bytes = SaveCodec::Encode(value);
    for (auto _ : state) {
        T decoded = SaveCodec::Decode<T>(bytes);
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    SetSpeedup(state, name, false);
}

void BinaryFormatter(benchmark::State& state, const char* name, bool serialize) {
    const auto found = Mono().find(name);
    if (found == Mono().end()) {
        state.SkipWithError("Mono is not installed");
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(serialize ? found->second.serializeSeconds
                                         : found->second.deserializeSeconds);
    }
    state.counters["bytes"] = found->second.bytes;
}

void BM_EncodeInt(benchmark::State& state) {
    Encode(state, "int", 42);
}
void BM_DecodeInt(benchmark::State& state) {
    Decode(state, "int", 42);
}
void BM_EncodeMines(benchmark::State& state) {
    Encode(state, "mines", BenchMines());
}
void BM_DecodeMines(benchmark::State& state) {
    Decode(state, "mines", BenchMines());
}
void BM_EncodeAges(benchmark::State& state) {
    Encode(state, "ages", BenchAges());
}
void BM_DecodeAges(benchmark::State& state) {
    Decode(state, "ages", BenchAges());
}

// The reader alone on the ages file: the part of decoding that is not the records' own.
void BM_ReadAges(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = SaveCodec::Encode(BenchAges());
    for (auto _ : state) {
        nrbf::Document doc = nrbf::Reader::Read(bytes);
        benchmark::DoNotOptimize(doc);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// A hostile stream of nothing but library records: reading it must stay linear in its size.
void BM_ReadManyLibraries(benchmark::State& state) {
    nrbf::Writer writer(1);
    for (std::int64_t id = 0; id < state.range(0); ++id) {
        writer.Library(static_cast<std::int32_t>(id + 2), "");
    }
    const std::vector<std::uint8_t> bytes = writer.Finish();
    for (auto _ : state) {
        try {
            nrbf::Reader::Read(bytes);
        } catch (const nrbf::FormatError&) {
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_EncodeInt);
BENCHMARK(BM_DecodeInt);
BENCHMARK(BM_EncodeMines);
BENCHMARK(BM_DecodeMines);
BENCHMARK(BM_EncodeAges);
BENCHMARK(BM_DecodeAges);
BENCHMARK(BM_ReadAges);
BENCHMARK(BM_ReadManyLibraries)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();
BENCHMARK_CAPTURE(BinaryFormatter, int_serialize, "int", true)->UseManualTime();
BENCHMARK_CAPTURE(BinaryFormatter, int_deserialize, "int", false)->UseManualTime();
BENCHMARK_CAPTURE(BinaryFormatter, mines_serialize, "mines", true)->UseManualTime();
BENCHMARK_CAPTURE(BinaryFormatter, mines_deserialize, "mines", false)->UseManualTime();
BENCHMARK_CAPTURE(BinaryFormatter, ages_serialize, "ages", true)->UseManualTime();
BENCHMARK_CAPTURE(BinaryFormatter, ages_deserialize, "ages", false)->UseManualTime();

BENCHMARK_MAIN();
