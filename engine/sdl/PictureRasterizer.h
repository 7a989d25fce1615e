#pragma once

#include <SDL.h>

class TextRenderer;
struct PictureRecipe;

// Draws pictures in software, anti-aliased, into new ARGB surfaces.
class PictureRasterizer {
  public:
    // A recipe's shape, gradient and outline, with its emoji and text centred on it (the
    // emoji above the text when it has both).
    static SDL_Surface* Rasterize(const PictureRecipe& recipe, TextRenderer& text);
    // The gold coin that stands for the currency in texts.
    static SDL_Surface* Coin(int size);
};
