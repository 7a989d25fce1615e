/*
 * Owns the picture surfaces: what MakeAll rasterizes goes through Add into the map, and the
 * destructor frees it along with the coin and the white pixel. Find lends a pointer that ends when
 * its picture is replaced or the cache goes.
 */
#include "engine/sdl/PictureCache.h"

#include "engine/sdl/PictureRasterizer.h"
#include "engine/ui/PictureBook.h"

PictureCache::PictureCache() {
    coin = PictureRasterizer::Coin(128);
    white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (white != nullptr) {
        SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
    }
}

PictureCache::~PictureCache() {
    for (auto& [name, surface] : surfaces) {
        SDL_FreeSurface(surface);
    }
    SDL_FreeSurface(coin);
    SDL_FreeSurface(white);
}

void PictureCache::MakeAll(const PictureBook& book, TextRenderer& text) {
    for (const PictureRecipe& recipe : book.recipes()) {
        Add(recipe.name, PictureRasterizer::Rasterize(recipe, text));
    }
}

void PictureCache::Add(const std::string& name, SDL_Surface* surface) {
    SDL_Surface*& slot = surfaces[name];
    // A new name starts with a null slot, which SDL_FreeSurface ignores. The surface passed in
    // must not be the one already held here, since that one is freed.
    SDL_FreeSurface(slot);
    slot = surface;
}

SDL_Surface* PictureCache::Find(const std::string& name) const {
    const auto found = surfaces.find(name);
    return found == surfaces.end() ? nullptr : found->second;
}
