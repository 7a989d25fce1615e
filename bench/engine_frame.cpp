// One headless engine frame (input, Starts, Updates, scheduler, tweens, scene change; no
// drawing) on a scene of about 2,000 views with 200 tweens running, the load of a busy screen.
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int Panels = 20;
constexpr int RowsPerPanel = 33; // each row is three views: 20 x 33 x 3 + 20 + root ~ 2,000
constexpr int TweenCount = 200;
constexpr int Tickers = 100;
constexpr float LongTime = 1e6f; // tweens that never end while measured

// A producer-like component: counts down every frame and writes its label now and then.
class Ticker : public Component {
  public:
    explicit Ticker(Text& label) : label(label) {}

  protected:
    void Start() override {
        InvokeRepeating([this] { ++saves; }, 0.4, 1.0);
    }
    void Update(float dt) override {
        timer -= dt;
        if (timer <= 0.0f) {
            timer += 1.0f;
            label.text = std::to_string(++ticks);
        }
    }

  private:
    Text& label;
    float timer = 1.0f;
    int ticks = 0;
    int saves = 0;
};

void Build(Scene& scene) {
    int row = 0;
    for (int p = 0; p < Panels; ++p) {
        View& panel = scene.root().CreateChild("panel" + std::to_string(p));
        panel.AddPanelGroup();
        for (int r = 0; r < RowsPerPanel; ++r, ++row) {
            View& line =
                panel.CreateChild("row").SetAnchor({0.5f, 1.0f - r / 40.0f}).SetSize({1000, 50});
            line.AddImage();
            View& label = line.CreateChild("label");
            label.AddText().text = "0";
            View& button = line.CreateChild("button").SetAnchor({1, 0.5f}).SetSize({200, 40});
            button.AddButton().AddListener([] {});
            if (row < Tickers) {
                scene.Add<Ticker>(*label.text);
            }
        }
    }
}

int CountViews(const View& view) {
    int count = 1;
    for (int i = 0; i < view.childCount(); ++i) {
        count += CountViews(*view.GetChild(i));
    }
    return count;
}

void StartTweens(Engine& engine) {
    View& root = *engine.root();
    for (int i = 0; i < TweenCount; ++i) {
        View& target = *root.GetChild(i % Panels)->GetChild(i / Panels);
        switch (i % 4) {
        case 0:
            engine.tweens().Move(target, {500, 300}, LongTime);
            break;
        case 1:
            engine.tweens().Scale(target, {2, 2}, LongTime);
            break;
        case 2:
            engine.tweens().Alpha(target, 0.0f, LongTime);
            break;
        default:
            engine.tweens().Value(&target, 0, 1, LongTime).OnUpdate([](float) {});
            break;
        }
    }
}

struct BusyScene {
    Engine engine;

    BusyScene() {
        engine.scenes().Register("Busy", Build);
        engine.scenes().LoadScene("Busy");
        StartTweens(engine);
        engine.Frame(1.0f / 60.0f); // the Starts are behind us
    }
};

void BM_EngineFrame(benchmark::State& state) {
    BusyScene busy;
    for (auto _ : state) {
        busy.engine.Frame(1.0f / 60.0f);
    }
    state.counters["views"] = CountViews(*busy.engine.root());
    state.counters["tweens"] = busy.engine.tweens().count();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The same frame with a tap in it: a press and release hit-tested through the whole tree.
void BM_EngineFrameWithTap(benchmark::State& state) {
    BusyScene busy;
    for (auto _ : state) {
        busy.engine.input().PointerPress({540, 960});
        busy.engine.input().PointerRelease({540, 960});
        busy.engine.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_EngineFrameWithTap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
