// Draws every picture of a content folder on one sheet, each over its name, so a person can
// see at a glance whether the pictures are distinct and recognisable.
//   contact-sheet CONTENT_DIR OUT.png
#include "engine/sdl/Graphics.h"
#include "engine/sdl/PictureRasterizer.h"
#include "game/content/ContentError.h"
#include "game/content/ContentLoader.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdio>

namespace {

// Cell is the side of the square picture area in pixels, and Caption is the strip below it for the
// name, so rows repeat every 236 pixels while columns repeat every 200.
constexpr int Cell = 200;
constexpr int Caption = 36;
constexpr int Columns = 10;

// Fits a picture into the cell, keeping its proportions, centred.
SDL_Rect Fit(const SDL_Surface& picture, int x, int y) {
    // The smaller ratio wins, so the longer side becomes about 184 and at least 8 pixels stay free
    // on each side. Small pictures are enlarged too. A 368x92 picture gets scale 0.5, becomes
    // 184x46 and sits at offset (8, 77) in its cell.
    const float scale = std::min(static_cast<float>(Cell - 16) / static_cast<float>(picture.w),
                                 static_cast<float>(Cell - 16) / static_cast<float>(picture.h));
    // Truncation could turn the short side of a very thin picture into 0, so each side is kept to
    // at least one pixel.
    const int w = std::max(1, static_cast<int>(static_cast<float>(picture.w) * scale));
    const int h = std::max(1, static_cast<int>(static_cast<float>(picture.h) * scale));
    return {x + (Cell - w) / 2, y + (Cell - h) / 2, w, h};
}

void DrawCell(SDL_Surface& sheet, const PictureRecipe& recipe, Graphics& graphics, int at) {
    // Cells fill left to right, then down: index 23 is column 3, row 2, which puts its corner at
    // (600, 472).
    const int x = (at % Columns) * Cell;
    const int y = (at / Columns) * (Cell + Caption);
    // A checkerboard behind each picture shows where it is transparent.
    for (int cy = 0; cy < Cell; cy += 20) {
        for (int cx = 0; cx < Cell; cx += 20) {
            const Uint8 shade = ((cx + cy) / 20) % 2 == 0 ? 70 : 90;
            SDL_Rect square{x + cx, y + cy, 20, 20};
            SDL_FillRect(&sheet, &square, SDL_MapRGB(sheet.format, shade, shade, shade));
        }
    }
    // The returned surface belongs to this function, which frees it after the blit. On null the
    // cell keeps its bare checkerboard and still gets its name.
    SDL_Surface* picture = PictureRasterizer::Rasterize(recipe, graphics.text());
    if (picture != nullptr) {
        SDL_Rect target = Fit(*picture, x, y);
        // Blending lets the checkerboard show through transparent pixels instead of being
        // overwritten by them.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(picture, nullptr, &sheet, &target);
        SDL_FreeSurface(picture);
    }
    TextRenderer::Style style;
    style.pixelSize = 15;
    // Long names wrap within the cell's width, 2 pixels short of each edge.
    style.wrapWidth = Cell - 4;
    style.align = TextRenderer::Align::Center;
    SDL_Surface* name = graphics.text().Render(recipe.name, style);
    if (name != nullptr) {
        SDL_Rect target{x + (Cell - name->w) / 2, y + Cell + 2, name->w, name->h};
        SDL_BlitSurface(name, nullptr, &sheet, &target);
        SDL_FreeSurface(name);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contact-sheet CONTENT_DIR OUT.png\n");
        return 2;
    }
    try {
        const Content content = ContentLoader::Load(argv[1]);
        Graphics graphics(content.pictures);
        const auto& recipes = content.pictures.recipes();
        const int count = static_cast<int>(recipes.size());
        // Rounds up so a partly filled last row still gets its space: 23 pictures need 3 rows.
        const int rows = (count + Columns - 1) / Columns;
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
            0, Columns * Cell, rows * (Cell + Caption), 32, SDL_PIXELFORMAT_ARGB8888);
        // This dark grey stays visible behind the captions and in the unused cells of the last
        // row.
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 30, 30, 34));
        for (int i = 0; i < count; ++i) {
            DrawCell(*sheet, recipes[static_cast<std::size_t>(i)], graphics, i);
        }
        // The result is kept so the sheet can be freed once, on both the success and the failure
        // path.
        const bool saved = IMG_SavePNG(sheet, argv[2]) == 0;
        SDL_FreeSurface(sheet);
        if (!saved) {
            std::fprintf(stderr, "cannot write %s: %s\n", argv[2], SDL_GetError());
            return 1;
        }
        std::printf("%d pictures on %s\n", count, argv[2]);
    } catch (const ContentError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
