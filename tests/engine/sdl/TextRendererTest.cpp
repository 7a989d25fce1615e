/*
 * Renders short labels and judges them by counting pixels, not by comparing with stored images.
 * Draw renders a label with the fixture's style and InkOf counts its visible pixels and the
 * clearly coloured ones. Letters are told apart by how much ink they have, icons and emoji by
 * their colour. The tests therefore compare labels with one another and hold without exact glyph
 * shapes.
 */
#include "engine/sdl/TextRenderer.h"

#include "engine/sdl/Graphics.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Ink {
    int pixels = 0;   // any coverage
    int coloured = 0; // clearly not grey: emoji and icons, never the white letters
};

Ink InkOf(SDL_Surface* surface) {
    Ink ink;
    // A null surface counts as no ink, so a label that gave no picture fails in the comparisons
    // instead of crashing.
    if (surface == nullptr) {
        return ink;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            // Alpha of 32 or less is left out, which drops the faintest edge pixels.
            if (p[3] > 32) {
                ++ink.pixels;
                // Grey and white have nearly equal channels, so their spread is near 0; the test
                // icon's (0, 200, 0) has 200.
                const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
                ink.coloured += spread > 60 ? 1 : 0;
            }
        }
    }
    return ink;
}

struct TextRendererTest : ::testing::Test {
    TextRenderer text{Graphics::FontPath, Graphics::BoldFontPath, Graphics::EmojiPath};
    TextRenderer::Style style;

    Ink Draw(const std::string& label) {
        // The caller owns the surface that Render returns, so it is freed here once counted.
        SurfacePtr surface(text.Render(label, style), SDL_FreeSurface);
        return InkOf(surface.get());
    }
};

// A letter the decoder or the font got wrong draws nothing, the replacement mark or its bare
// base letter: each of these must differ from its plain twin by its own mark.
TEST_F(TextRendererTest, TurkishAndGermanLettersDrawWithTheirMarks) {
    ASSERT_TRUE(text.Ok());
    style.pixelSize = 48;
    // The UTF-8 bytes of U+FFFD, the replacement mark. Its ink is the upper bound: a letter drawn
    // as this mark would not stay below it.
    const Ink replacement = Draw("\xEF\xBF\xBD");
    const struct {
        const char* marked;
        const char* plain;
    } cases[] = {{"İ", "I"}, {"ğ", "g"}, {"ü", "u"}, {"ş", "s"}, {"ö", "o"}, {"ç", "c"}, {"Ğ", "G"},
                 {"Ü", "U"}, {"Ş", "S"}, {"Ö", "O"}, {"Ç", "C"}, {"ä", "a"}, {"i", "ı"}};
    // In the last pair the dotted i is the marked letter and the dotless one the plain, since
    // Turkish has both.
    for (const auto& c : cases) {
        const Ink marked = Draw(c.marked);
        const Ink plain = Draw(c.plain);
        EXPECT_GT(plain.pixels, 0) << c.plain;
        EXPECT_GT(marked.pixels, plain.pixels) << c.marked;
        EXPECT_LT(marked.pixels, replacement.pixels) << c.marked;
        EXPECT_EQ(marked.coloured, 0) << c.marked << " went to the emoji font";
    }
    // There is no plain twin for this letter, so half the ink of a B serves as the lower bound.
    EXPECT_GT(Draw("ß").pixels, Draw("B").pixels / 2);
    // 18 characters against 5 is a ratio of 3.6, so a factor of 3 leaves room for narrow letters
    // but not for many missing ones.
    EXPECT_GT(text.Measure("Altın ğüşiöç Größe", style).x, text.Measure("Altin", style).x * 3);
}

TEST_F(TextRendererTest, TheCurrencyTagDrawsTheIconInline) {
    SurfacePtr green(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888),
                     SDL_FreeSurface);
    SDL_FillRect(green.get(), nullptr, SDL_MapRGBA(green->format, 0, 200, 0, 255));
    text.SetIcon(green.get());

    const Ink amount = Draw("25");
    const Ink withIcon = Draw("25<sprite=0>");
    EXPECT_EQ(amount.coloured, 0);
    // The icon is about a line high and square, like its picture; the tag's letters never show.
    const int lineHeight = text.Measure("25", style).y;
    EXPECT_GT(withIcon.coloured, lineHeight * lineHeight / 2);
    // Without the coloured pixels, exactly the ink of "25" is left, so no part of the tag was
    // drawn as text.
    EXPECT_EQ(withIcon.pixels - withIcon.coloured, amount.pixels);
    EXPECT_LT(text.Measure("25<sprite=0>", style).x - text.Measure("25", style).x, lineHeight);
}

TEST_F(TextRendererTest, EmojiDrawInColourBesideTheLetters) {
    const Ink word = Draw("Stone");
    const Ink mixed = Draw("⛏ Stone");
    EXPECT_EQ(word.coloured, 0);
    EXPECT_GT(mixed.coloured, 0);
    EXPECT_GT(mixed.pixels, word.pixels);
    // This emoji takes four bytes in UTF-8, the pick above only three, so both lengths get
    // decoded.
    EXPECT_GT(Draw("💎").coloured, 0);
}

} // namespace
