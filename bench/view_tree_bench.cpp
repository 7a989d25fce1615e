// What the view tree costs per frame and per press on a screen-sized tree: six screens of
// fifty rows, each row an image with a label, an icon and a button (about 1,800 views).
#include "engine/ui/HitTest.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "engine/ui/ViewPath.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Builds one row as wide as its parent and 180 high: the anchors span x from 0 to 1, so a width of
// 0 adds nothing to the parent's.
void MakeRow(View& row) {
    row.SetAnchors({0, 0.5f}, {1, 0.5f}).SetSize({0, 180});
    row.AddImage().picture = "rowBg";
    row.CreateChild("icon")
        .SetAnchor({0, 0.5f})
        .SetPosition({100, 0})
        .SetSize({140, 140})
        .AddImage();
    row.CreateChild("label").SetAnchor({0.5f, 0.5f}).SetSize({500, 100}).AddText().text =
        "2.80M<sprite=0>";
    View& button =
        row.CreateChild("button").SetAnchor({1, 0.5f}).SetPosition({-150, 0}).SetSize({220, 120});
    button.AddImage();
    button.AddButton();
    button.CreateChild("text").AddText().text = "Upgrade";
}

View& BuildTree(View& root) {
    for (int s = 0; s < 6; ++s) {
        View& screen = root.CreateChild("screen" + std::to_string(s));
        View& list = screen.CreateChild("list").SetAnchors({0, 0.1f}, {1, 0.9f});
        list.AddImage();
        // Anchored and pivoted at the top edge, so the content keeps its top in place and extends
        // downwards as rows are added.
        View& content = list.CreateChild("content").SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
        content.AddLayoutGroup().fitContent = true;
        list.AddScrollView().content = &content;
        for (int r = 0; r < 50; ++r) {
            MakeRow(content.CreateChild("row"));
        }
        // Only the sixth screen is active. The other five are built in full all the same, so the
        // walks are measured on a tree that is mostly hidden.
        screen.SetActive(s == 5); // one screen shown, as in play
    }
    return root;
}

void BM_ForEachShown(benchmark::State& state) {
    View root("root");
    BuildTree(root);
    int visited = 0;
    for (auto _ : state) {
        // The visits are counted and the count is used after the loop, so the compiler cannot drop
        // the walk.
        ForEachShown(root, [&](const ShownView& shown) { visited += shown.view != nullptr; });
    }
    benchmark::DoNotOptimize(visited);
}
BENCHMARK(BM_ForEachShown);

void BM_HitTest(benchmark::State& state) {
    View root("root");
    BuildTree(root);
    for (auto _ : state) {
        benchmark::DoNotOptimize(HitTest(root, {930, 400}));
    }
}
BENCHMARK(BM_HitTest);

void BM_FindPathAndScreenRect(benchmark::State& state) {
    View root("root");
    BuildTree(root);
    for (auto _ : state) {
        // All fifty rows are named "row", so 49 picks the last one by position. The path goes
        // through screen5 because it is the active screen.
        View* v = FindPath(root, "screen5/content/49/button");
        benchmark::DoNotOptimize(ScreenRect(*v));
    }
}
BENCHMARK(BM_FindPathAndScreenRect);

void BM_InstantiateRow(benchmark::State& state) {
    View root("root");
    View& tmpl = root.CreateChild("rowTemplate");
    // The template is built once, outside the timed loop, which then measures only copying and
    // removing a row.
    MakeRow(tmpl);
    View& container = root.CreateChild("container");
    for (auto _ : state) {
        Instantiate(tmpl, container).Destroy();
        // Sweeping in each iteration keeps destroyed rows from piling up in the container, so late
        // iterations do the same work as early ones.
        SweepDestroyed(container);
    }
}
BENCHMARK(BM_InstantiateRow);

} // namespace

BENCHMARK_MAIN();
