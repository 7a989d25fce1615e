#pragma once

#include <SDL.h>
#include <string>

class PictureBook;
class TextRenderer;

// Makes the game's pictures from their recipes when a renderer first shows them: a start waits
// for no picture it does not show, and a renderer keeps only the texture it uploads.
class PictureCache {
  public:
    PictureCache(const PictureBook& book, TextRenderer& text);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    const PictureBook& book() const { return book_; }
    // A new surface of the named picture, the caller's to free; nullptr when there is none.
    SDL_Surface* Make(const std::string& name) const;
    // The currency icon texts show for "<sprite=0>".
    SDL_Surface* Coin() const { return coin; }
    // A white pixel: plain colours are drawn through it.
    SDL_Surface* White() const { return white; }

  private:
    const PictureBook& book_;
    TextRenderer& text_;
    SDL_Surface* coin = nullptr;
    SDL_Surface* white = nullptr;
};
