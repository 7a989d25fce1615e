/*
 * Builds the coin and the white pixel once and keeps them; named pictures are drawn anew at each
 * request and not kept.
 */
#include "engine/sdl/PictureCache.h"

#include "engine/sdl/PictureRasterizer.h"
#include "engine/ui/PictureBook.h"

PictureCache::PictureCache(const PictureBook& book, TextRenderer& text) : book_(book), text_(text) {
    coin = PictureRasterizer::Coin(128);
    white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (white != nullptr) {
        SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
    }
}

PictureCache::~PictureCache() {
    // Either may be null if its creation failed, which SDL_FreeSurface ignores.
    SDL_FreeSurface(coin);
    SDL_FreeSurface(white);
}

SDL_Surface* PictureCache::Make(const std::string& name) const {
    const PictureRecipe* recipe = book_.Find(name);
    return recipe != nullptr ? PictureRasterizer::Rasterize(*recipe, text_) : nullptr;
}
