/*
 * Joins fonts and pictures, and gives the texts their coin icon.
 */
#include "engine/sdl/Graphics.h"

Graphics::Graphics(const PictureBook& book)
    : text_(FontPath, BoldFontPath, EmojiPath), pictures_(book, text_) {
    text_.SetIcon(pictures_.Coin());
}
