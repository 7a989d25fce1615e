#pragma once

#include <SDL.h>

// Draws pictures in software, anti-aliased, into new ARGB surfaces.
class PictureRasterizer {
  public:
    // The gold coin that stands for the currency in texts.
    static SDL_Surface* Coin(int size);
};
