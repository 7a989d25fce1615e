/*
 * Turns a label into atoms (text runs, emoji, icons, spaces and breaks), places them on lines and
 * paints them into one ARGB surface. MakeLayout drives this: Split cuts the string, MeasureAtom
 * gives widths and BreakLines assigns positions. Measure and Render both go through MakeLayout, so
 * a measured size matches the rendered one. Opened fonts and emoji glyphs are cached in maps for
 * the object's lifetime, failures included. Placed items point into their layout's own atom list,
 * so that list must not change once lines are built.
 */
#include "engine/sdl/TextRenderer.h"

#include <algorithm>
#include <cstdint>

namespace {

// Decodes one UTF-8 code point at i and moves i past it; bad bytes read as U+FFFD.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // character.
    const int extra = b0 < 0x80           ? 0
                      : (b0 >> 5) == 0x6  ? 1
                      : (b0 >> 4) == 0xE  ? 2
                      : (b0 >> 3) == 0x1E ? 3
                                          : -1;
    // Callers pass i below s.size(), so the subtraction cannot wrap. A sequence cut off by the end
    // of the string counts as bad.
    if (extra < 0 || i + extra > s.size() - 1) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask
    // 0x0F, so cp goes 0x2, 0x82, 0x20AC.
    std::uint32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so decoding resumes at the next byte, which may start
            // a good character.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// A coarse range test; Split also asks the emoji font whether it has the glyph before treating the
// character as emoji.
bool InEmojiBlock(std::uint32_t cp) {
    return (cp >= 0x2300 && cp <= 0x23FF) || (cp >= 0x2600 && cp <= 0x27BF) ||
           (cp >= 0x2B00 && cp <= 0x2BFF) || cp >= 0x1F000;
}

// Code points that stay with the emoji before them: variation selector, keycap, skin tones.
bool JoinsEmoji(std::uint32_t cp) {
    return cp == 0xFE0F || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF);
}

bool IsRegionalIndicator(std::uint32_t cp) {
    return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

SDL_Surface* NewCanvas(int w, int h) {
    // Sizes are raised to at least 1 by 1, and the zero fill makes the canvas transparent where
    // nothing is drawn.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (s != nullptr) {
        SDL_FillRect(s, nullptr, 0);
    }
    return s;
}

// Copies src scaled into rect of dst; both ARGB8888.
void StretchInto(SDL_Surface* src, SDL_Surface* dst, SDL_Rect rect) {
    SDL_Rect clipped;
    const SDL_Rect bounds{0, 0, dst->w, dst->h};
    // The target has to lie wholly inside dst. A rect that sticks out by even one pixel draws
    // nothing, because the stretch is not clipped here.
    if (rect.w <= 0 || rect.h <= 0 || !SDL_IntersectRect(&rect, &bounds, &clipped) ||
        !SDL_RectEquals(&rect, &clipped)) {
        return;
    }
    SDL_SoftStretchLinear(src, nullptr, dst, &rect);
}

const char* const spriteTag = "<sprite=";

} // namespace

TextRenderer::TextRenderer(const std::string& fontPath, const std::string& boldFontPath,
                           const std::string& emojiPath) {
    if (TTF_Init() != 0) {
        return;
    }
    // The probe only tests that the font opens; Font opens the sizes really needed. On failure the
    // fontPath member stays empty, which is what makes Ok() false.
    TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), 16);
    if (probe == nullptr) {
        SDL_Log("text: cannot open %s: %s", fontPath.c_str(), TTF_GetError());
        return;
    }
    TTF_CloseFont(probe);
    this->fontPath = fontPath;
    this->boldFontPath = boldFontPath;
    // A bitmap font with one strike: any size gives the same glyphs, scaled here.
    emoji = TTF_OpenFont(emojiPath.c_str(), 109);
    if (emoji == nullptr) {
        SDL_Log("text: no colour emoji (%s): %s", emojiPath.c_str(), TTF_GetError());
    }
}

TextRenderer::~TextRenderer() {
    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
    for (auto& [key, font] : fonts) {
        TTF_CloseFont(font);
    }
    for (auto& [key, glyph] : emojiGlyphs) {
        SDL_FreeSurface(glyph);
    }
    if (emoji != nullptr) {
        TTF_CloseFont(emoji);
    }
    SDL_FreeSurface(icon);
    TTF_Quit();
}

// Keeps a converted copy in the format StretchInto expects, so the caller's surface is not held.
// Null removes the icon; its tag then still takes up a square of space but draws nothing.
void TextRenderer::SetIcon(const SDL_Surface* picture) {
    SDL_FreeSurface(icon);
    icon = picture == nullptr ? nullptr
                              : SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(picture),
                                                         SDL_PIXELFORMAT_ARGB8888, 0);
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
    // Sizes below 1 become 1, and without a bold font path a bold request shares the regular
    // entry.
    const auto key = std::make_pair(std::max(pixelSize, 1), bold && !boldFontPath.empty());
    auto found = fonts.find(key);
    if (found != fonts.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont((key.second ? boldFontPath : fontPath).c_str(), key.first);
    if (font == nullptr && key.second) {
        font = TTF_OpenFont(fontPath.c_str(), key.first);
    }
    if (font != nullptr) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A null result is stored too, so a font that failed to open is not tried again for each
    // label.
    fonts[key] = font;
    return font;
}

// Walks the string once, cutting it into atoms without widths. Neighbouring letters merge into one
// text atom, so "ab cd" gives text, space, text.
std::vector<TextRenderer::Atom> TextRenderer::Split(const std::string& text) const {
    std::vector<Atom> atoms;
    const auto appendText = [&](const std::string& piece) {
        if (!atoms.empty() && atoms.back().kind == Kind::Text) {
            atoms.back().text += piece;
        } else {
            atoms.push_back({Kind::Text, piece});
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // The 8 is the length of the tag's opening. Whatever stands before the closing bracket is
        // skipped, so "<sprite=3>" is one icon; without a closing bracket the characters are read
        // as ordinary text.
        if (text.compare(i, 8, spriteTag) == 0) {
            const auto close = text.find('>', i);
            if (close != std::string::npos) {
                atoms.push_back({Kind::Icon, ""});
                i = close + 1;
                continue;
            }
        }
        const std::size_t start = i;
        const std::uint32_t cp = NextCodePoint(text, i);
        if (cp == '\n') {
            atoms.push_back({Kind::Break, ""});
        } else if (cp == ' ' || cp == '\t') {
            atoms.push_back({Kind::Space, " "});
        } else if (cp == '\r') {
            continue;
        } else if (emoji != nullptr && InEmojiBlock(cp) && TTF_GlyphIsProvided32(emoji, cp)) {
            // The loop extends end over code points that belong to this emoji, so a joined
            // sequence stays one atom and is rendered as one glyph.
            std::size_t end = i;
            while (end < text.size()) {
                std::size_t next = end;
                const std::uint32_t follow = NextCodePoint(text, next);
                // Only the first follower can complete a flag. Four regional indicators in a row
                // therefore become two flags, not one long atom.
                const bool flag =
                    end == i && IsRegionalIndicator(cp) && IsRegionalIndicator(follow);
                if (follow == 0x200D && next < text.size()) {
                    NextCodePoint(text, next); // a joiner takes the emoji after it along
                } else if (!JoinsEmoji(follow) && !flag) {
                    break;
                }
                end = next;
            }
            atoms.push_back({Kind::Emoji, text.substr(start, end - start)});
            i = end;
        } else if (cp == 0xFE0F) {
            continue; // a stray selector after a letter draws nothing
        } else {
            appendText(text.substr(start, i - start));
        }
    }
    return atoms;
}

// Cuts a text atom into one atom per code point, with widths still unset; other kinds come back
// whole.
std::vector<TextRenderer::Atom> TextRenderer::SplitLetters(const Atom& word) const {
    if (word.kind != Kind::Text) {
        return {word};
    }
    std::vector<Atom> letters;
    for (std::size_t i = 0; i < word.text.size();) {
        const std::size_t start = i;
        NextCodePoint(word.text, i);
        letters.push_back({Kind::Text, word.text.substr(start, i - start)});
    }
    return letters;
}

// Emoji and icons are scaled to emojiSize high and keep their proportions: a 136 by 128 glyph at
// size 32 is 32 * 136 / 128 = 34 wide. An emoji without a glyph takes no room.
void TextRenderer::MeasureAtom(Atom& atom, TTF_Font* font, int emojiSize) {
    int w = 0, h = 0;
    switch (atom.kind) {
    case Kind::Text:
    case Kind::Space:
        TTF_SizeUTF8(font, atom.text.c_str(), &w, &h);
        atom.width = w;
        break;
    case Kind::Emoji: {
        SDL_Surface* glyph = EmojiGlyph(atom.text);
        atom.width = glyph == nullptr ? 0 : emojiSize * glyph->w / std::max(glyph->h, 1);
        break;
    }
    case Kind::Icon:
        atom.width = icon == nullptr ? emojiSize : emojiSize * icon->w / std::max(icon->h, 1);
        break;
    case Kind::Break:
        atom.width = 0;
        break;
    }
}

// Builds the complete layout. Without a font it comes back empty, with zero sizes and no lines,
// and Render then returns null.
TextRenderer::Layout TextRenderer::MakeLayout(const std::string& text, const Style& style) {
    Layout layout;
    TTF_Font* font = Font(style.pixelSize, style.bold);
    if (font == nullptr) {
        return layout;
    }
    layout.lineSkip = TTF_FontLineSkip(font);
    // Emoji are a little smaller than the line: a font height of 40 gives 36.
    layout.emojiSize = TTF_FontHeight(font) * 9 / 10;
    layout.atoms = Split(text);
    // Words too wide for a line of their own break between letters.
    if (style.wrapWidth > 0) {
        std::vector<Atom> fitted;
        // Each pass takes one word, from i up to the next space or break, and adds up its atoms.
        // Only a word wider than the wrap width is cut into letters; the separator is then copied
        // unchanged.
        for (std::size_t i = 0; i < layout.atoms.size();) {
            std::size_t end = i;
            int width = 0;
            for (; end < layout.atoms.size() && layout.atoms[end].kind != Kind::Space &&
                   layout.atoms[end].kind != Kind::Break;
                 ++end) {
                MeasureAtom(layout.atoms[end], font, layout.emojiSize);
                width += layout.atoms[end].width;
            }
            for (std::size_t k = i; k < end; ++k) {
                for (auto& piece : width > style.wrapWidth ? SplitLetters(layout.atoms[k])
                                                           : std::vector<Atom>{layout.atoms[k]}) {
                    fitted.push_back(piece);
                }
            }
            if (end < layout.atoms.size()) {
                fitted.push_back(layout.atoms[end]);
            }
            i = end + 1;
        }
        layout.atoms = std::move(fitted);
    }
    // Needed even after the pass above: spaces were not measured there, and newly split letters
    // still have width 0.
    for (auto& atom : layout.atoms) {
        MeasureAtom(atom, font, layout.emojiSize);
    }
    // Lines store pointers to atoms, so this has to follow the last change to the atom list.
    BreakLines(layout, style);
    for (const auto& line : layout.lines) {
        layout.width = std::max(layout.width, line.width);
    }
    // The last line counts with its full font height rather than the line skip: three lines with
    // skip 38 and height 37 take 2 * 38 + 37 = 113.
    layout.height =
        static_cast<int>(layout.lines.size() - 1) * layout.lineSkip + TTF_FontHeight(font);
    return layout;
}

// Places words greedily, giving each atom an x from its line's left edge; alignment is left to
// Render. One line is added up front, so back() is valid and even empty text has a line.
void TextRenderer::BreakLines(Layout& layout, const Style& style) {
    layout.lines.emplace_back();
    int pendingSpace = 0;
    bool wrapped = false; // spaces that start a wrapped line are dropped
    for (std::size_t i = 0; i < layout.atoms.size();) {
        const Atom& atom = layout.atoms[i];
        Line& line = layout.lines.back();
        if (atom.kind == Kind::Break) {
            layout.lines.emplace_back();
            pendingSpace = 0;
            wrapped = false;
            ++i;
            continue;
        }
        if (atom.kind == Kind::Space) {
            if (!(wrapped && line.atoms.empty())) {
                // Spaces are held back until a word follows on the same line, so trailing ones do
                // not widen it or shift centred text.
                pendingSpace += atom.width;
            }
            ++i;
            continue;
        }
        // A word: atoms up to the next space or break, or one letter of a broken word.
        std::size_t end = i;
        int width = 0;
        while (end < layout.atoms.size() && layout.atoms[end].kind != Kind::Space &&
               layout.atoms[end].kind != Kind::Break) {
            width += layout.atoms[end].width;
            ++end;
            // Takes as many atoms as fit, but at least one so that the loop moves on. With a wrap
            // width of 100 and letters 30 wide, the fourth makes 120 and is handed back, leaving a
            // run of 90.
            if (style.wrapWidth > 0 && width > style.wrapWidth) {
                if (end - i > 1) {
                    --end;
                    width -= layout.atoms[end].width;
                }
                break;
            }
        }
        const int start = line.width + pendingSpace;
        // The word is tried again on a new line, as i has not moved. An empty line accepts
        // whatever comes, which keeps this from repeating forever.
        if (style.wrapWidth > 0 && !line.atoms.empty() && start + width > style.wrapWidth) {
            layout.lines.emplace_back();
            pendingSpace = 0;
            wrapped = true;
            continue;
        }
        int x = start;
        for (std::size_t k = i; k < end; ++k) {
            line.atoms.push_back({&layout.atoms[k], x});
            x += layout.atoms[k].width;
        }
        line.width = x;
        pendingSpace = 0;
        i = end;
    }
}

// Glyphs are rendered once and stay owned by the map, so callers must not free them. A null result
// is remembered as well.
SDL_Surface* TextRenderer::EmojiGlyph(const std::string& text) {
    if (emoji == nullptr) {
        return nullptr;
    }
    auto found = emojiGlyphs.find(text);
    if (found != emojiGlyphs.end()) {
        return found->second;
    }
    SDL_Surface* glyph = nullptr;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(emoji, text.c_str(), {255, 255, 255, 255});
    if (raw != nullptr) {
        glyph = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
    }
    emojiGlyphs[text] = glyph;
    return glyph;
}

SDL_Point TextRenderer::Measure(const std::string& text, const Style& style) {
    const Layout layout = MakeLayout(text, style);
    return {layout.width, layout.height};
}

// The caller owns the returned surface. Text of spaces alone has width 0, since spaces count only
// before a word, and gives null.
SDL_Surface* TextRenderer::Render(const std::string& text, const Style& style) {
    const Layout layout = MakeLayout(text, style);
    TTF_Font* font = Font(style.pixelSize, style.bold);
    if (font == nullptr || layout.width <= 0) {
        return nullptr;
    }
    SDL_Surface* canvas = NewCanvas(layout.width, layout.height);
    if (canvas == nullptr) {
        return nullptr;
    }
    // The style's alpha is not used: ink is opaque, and a caller that wants fading applies it to
    // the finished picture.
    const SDL_Color ink{style.color.r, style.color.g, style.color.b, 255};
    const int emojiTop = (TTF_FontHeight(font) - layout.emojiSize) / 2;
    for (std::size_t n = 0; n < layout.lines.size(); ++n) {
        const Line& line = layout.lines[n];
        // For a line of 120 in a layout of 200, the shift is 0, 40 or 80 for left, centre or
        // right.
        const int shift = style.align == Align::Left     ? 0
                          : style.align == Align::Center ? (layout.width - line.width) / 2
                                                         : layout.width - line.width;
        const int top = static_cast<int>(n) * layout.lineSkip;
        for (const Placed& placed : line.atoms) {
            const Atom& atom = *placed.atom;
            SDL_Rect at{placed.x + shift, top, atom.width, layout.emojiSize};
            if (atom.kind == Kind::Text) {
                SDL_Surface* run = TTF_RenderUTF8_Blended(font, atom.text.c_str(), ink);
                if (run != nullptr) {
                    // Runs sit side by side: copying keeps their soft edges untouched.
                    SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_NONE);
                    at.h = run->h;
                    SDL_BlitSurface(run, nullptr, canvas, &at);
                    SDL_FreeSurface(run);
                }
            } else if (atom.kind == Kind::Emoji && EmojiGlyph(atom.text) != nullptr) {
                at.y += emojiTop;
                StretchInto(EmojiGlyph(atom.text), canvas, at);
            } else if (atom.kind == Kind::Icon && icon != nullptr) {
                at.y += emojiTop;
                StretchInto(icon, canvas, at);
            }
        }
    }
    return canvas;
}
