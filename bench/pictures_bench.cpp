// What making the content's pictures costs in the window: every recipe rasterised in software,
// as the picture cache does when a picture is first shown.

#include "engine/sdl/Graphics.h"
#include "engine/sdl/PictureRasterizer.h"
#include "game/content/ContentLoader.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RasterizeEveryPicture(benchmark::State& state) {
    const Content content = ContentLoader::Load(ContentLoader::DefaultFolder());
    TextRenderer text(Graphics::FontPath, Graphics::BoldFontPath, Graphics::EmojiPath);
    double pixels = 0.0;
    for (const PictureRecipe& recipe : content.pictures.recipes()) {
        pixels += static_cast<double>(recipe.width) * recipe.height;
    }
    for (auto _ : state) {
        for (const PictureRecipe& recipe : content.pictures.recipes()) {
            SDL_FreeSurface(PictureRasterizer::Rasterize(recipe, text));
        }
    }
    state.counters["pictures"] = content.pictures.count();
    state.counters["megapixels"] = pixels / 1e6;
}
BENCHMARK(BM_RasterizeEveryPicture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
