#pragma once

#include "engine/sdl/PictureCache.h"
#include "engine/sdl/TextRenderer.h"

class PictureBook;

// What every renderer draws with: the fonts, and the game's pictures as they are first shown.
class Graphics {
  public:
    static constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* EmojiPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    explicit Graphics(const PictureBook& book);

    // False when the letters' font could not be opened (text then draws nothing).
    bool hasText() const { return text_.Ok(); }
    TextRenderer& text() { return text_; }
    PictureCache& pictures() { return pictures_; }

  private:
    TextRenderer text_;
    PictureCache pictures_;
};
