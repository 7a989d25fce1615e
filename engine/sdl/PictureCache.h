#pragma once

#include <SDL.h>

class PictureBook;
class TextRenderer;
#include <map>
#include <string>

// The game's pictures as surfaces, made once at start and shared by every renderer (the
// window's and the screenshot's each keep their own textures of them).
class PictureCache {
  public:
    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Makes every picture of the book (the slow part of start-up, done once).
    void MakeAll(const PictureBook& book, TextRenderer& text);
    // Takes ownership; replaces a picture of the same name.
    void Add(const std::string& name, SDL_Surface* surface);
    // nullptr when no picture has this name.
    SDL_Surface* Find(const std::string& name) const;
    // The currency icon texts show for "<sprite=0>".
    SDL_Surface* Coin() const { return coin; }
    // A white pixel: images without a picture draw their colour through it.
    SDL_Surface* White() const { return white; }

  private:
    std::map<std::string, SDL_Surface*> surfaces;
    SDL_Surface* coin = nullptr;
    SDL_Surface* white = nullptr;
};
