// Draws what a phone needs to put the browser page on its home screen, from the game's own
// pictures and palette: the icons at the sizes phones ask for (the loading screen's emblem on
// the bar colour, filling the square, so a round or a squircle mask keeps all of it) and the
// web app manifest naming them.
//   eraforge_page_assets CONTENT_DIR OUT_DIR
#include "engine/sdl/Graphics.h"
#include "engine/sdl/PictureRasterizer.h"
#include "game/content/ContentError.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/main/Widgets.h"

#include <SDL_image.h>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace {

// 180 for the home screens that read apple-touch-icon, 192 and 512 for the manifest's.
constexpr int IconSizes[] = {180, 192, 512};
// Masks keep the middle 80 % of an icon: the emblem stays well inside it.
constexpr float EmblemShare = 0.62f;

std::string Hex(Color color) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", color.r, color.g, color.b);
    return hex;
}

std::string IconName(int size) {
    return "icon-" + std::to_string(size) + ".png";
}

void WriteIcon(const PictureRecipe& emblem, Graphics& graphics, int size, const std::string& path) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    const Color back = widgets::BarColor;
    SDL_FillRect(icon, nullptr, SDL_MapRGB(icon->format, back.r, back.g, back.b));
    PictureRecipe sized = emblem;
    sized.width = sized.height = static_cast<int>(static_cast<float>(size) * EmblemShare);
    SDL_Surface* picture = PictureRasterizer::Rasterize(sized, graphics.text());
    bool saved = false;
    if (picture != nullptr) {
        SDL_Rect at{(size - picture->w) / 2, (size - picture->h) / 2, picture->w, picture->h};
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(picture, nullptr, icon, &at);
        SDL_FreeSurface(picture);
        saved = IMG_SavePNG(icon, path.c_str()) == 0;
    }
    SDL_FreeSurface(icon);
    if (!saved) {
        throw std::runtime_error("cannot draw " + path + ": " + SDL_GetError());
    }
}

nlohmann::json Manifest() {
    nlohmann::json icons = nlohmann::json::array();
    for (int size : IconSizes) {
        const std::string sizes = std::to_string(size) + "x" + std::to_string(size);
        icons.push_back({{"src", IconName(size)},
                         {"sizes", sizes},
                         {"type", "image/png"},
                         {"purpose", "any maskable"}});
    }
    const std::string colour = Hex(widgets::BarColor);
    return {{"name", "Eraforge"},
            {"short_name", "Eraforge"},
            {"id", "./"},
            {"start_url", "./"},
            {"scope", "./"},
            {"display", "standalone"},
            {"orientation", "portrait"},
            {"theme_color", colour},
            {"background_color", colour},
            {"icons", icons}};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: eraforge_page_assets CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[2];
    try {
        const Content content = ContentLoader::Load(argv[1]);
        const PictureRecipe* emblem = content.pictures.Find(content.ScreenPicture("titleIdle"));
        if (emblem == nullptr) {
            throw std::runtime_error("the content has no picture for the title's emblem");
        }
        Graphics graphics(content.pictures);
        for (int size : IconSizes) {
            WriteIcon(*emblem, graphics, size, out + "/" + IconName(size));
        }
        std::ofstream manifest(out + "/manifest.webmanifest");
        manifest << Manifest().dump(2) << '\n';
        if (!manifest) {
            throw std::runtime_error("cannot write " + out + "/manifest.webmanifest");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eraforge_page_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
