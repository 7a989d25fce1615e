#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <map>
#include <string>
#include <vector>

// Lays out and renders text labels into surfaces: DejaVu for letters, the colour emoji font for
// emoji (SDL_ttf has no fallback, so mixed text is split here), "<sprite=N>" as the currency
// icon, wrapped at spaces into a width.
class TextRenderer {
  public:
    enum class Align { Left, Center, Right };

    struct Style {
        int pixelSize = 32;
        SDL_Color color{255, 255, 255, 255};
        int wrapWidth = 0; // 0: one line per line break
        Align align = Align::Left;
        bool bold = false;
    };

    TextRenderer(const std::string& fontPath, const std::string& boldFontPath,
                 const std::string& emojiPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Ok() const { return !fontPath.empty(); }
    // The picture drawn for "<sprite=N>"; copied.
    void SetIcon(const SDL_Surface* picture);

    // Width and height the text takes at this style.
    SDL_Point Measure(const std::string& text, const Style& style);
    // A new ARGB surface holding the text, lines aligned within it; nullptr for blank text.
    SDL_Surface* Render(const std::string& text, const Style& style);
    // The colour glyph of one emoji at the font's own size (kept here); nullptr when the font
    // has none.
    SDL_Surface* EmojiGlyph(const std::string& emoji);

  private:
    enum class Kind { Text, Emoji, Icon, Space, Break };
    struct Atom {
        Kind kind;
        std::string text;
        int width = 0;
    };
    struct Placed {
        const Atom* atom;
        int x;
    };
    struct Line {
        std::vector<Placed> atoms;
        int width = 0;
    };
    struct Layout {
        std::vector<Atom> atoms;
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
        int lineSkip = 0;
        int emojiSize = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold);
    std::vector<Atom> Split(const std::string& text) const;
    std::vector<Atom> SplitLetters(const Atom& word) const;
    void MeasureAtom(Atom& atom, TTF_Font* font, int emojiSize);
    Layout MakeLayout(const std::string& text, const Style& style);
    void BreakLines(Layout& layout, const Style& style);

    std::string fontPath;
    std::string boldFontPath;
    TTF_Font* emoji = nullptr;
    SDL_Surface* icon = nullptr;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::map<std::string, SDL_Surface*> emojiGlyphs; // at the font's one size
};
