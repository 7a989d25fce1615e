#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/Vec2.h"

#include <string>
#include <utility>
#include <vector>

class Language;
class View;

// The small pieces the main scene's screen builders lay out: fixed-size views anchored at the
// parent's centre, so a position is an offset from it in reference pixels.
namespace widgets {

// Every screen leaves this much of the reference screen to the top bar and the bottom menu.
// The top bar's upper row holds the gold and the controls, its lower row the mission.
inline constexpr float TopBarRowHeight = 210.0f;
inline constexpr float MissionBarHeight = 130.0f;
inline constexpr float TopBarHeight = TopBarRowHeight + MissionBarHeight;
inline constexpr float MenuHeight = 230.0f;
// The row of timed offers over the menu, under both screens.
inline constexpr float OfferBarHeight = 150.0f;
// What the screens leave at their foot: the menu and the offers over it.
inline constexpr float FooterHeight = MenuHeight + OfferBarHeight;

// The main scene's palette, darkest first.
inline constexpr Color BarColor{30, 21, 16, 255};   // the top bar and the bottom menu
inline constexpr Color PanelColor{38, 27, 21, 255}; // wells: sliders, frames, list rows
inline constexpr Color RowColor{62, 44, 34, 255};   // cards, slots and popups
inline constexpr Color DimmerColor{0, 0, 0, 180};   // behind a panel or popup
inline constexpr Color TextColor{255, 244, 225, 255};
inline constexpr Color DimTextColor{214, 190, 160, 255};
inline constexpr Color GoldColor{255, 213, 79, 255};
inline constexpr Color ButtonColor{67, 160, 71, 255};
// A lock cover tints the covered control's own picture so dark that nothing of it reads.
inline constexpr Color CoverColor{26, 20, 16, 255};
inline constexpr Color BubbleTextColor{60, 36, 20, 255}; // on the tutorial's and hints' bubbles

View& Box(View& parent, const std::string& name, Vec2 position, Vec2 size);
View& Panel(View& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
            const std::string& picture = {});
// A decoration over a control: it lets the control's presses through.
View& Picture(View& parent, const std::string& name, Vec2 position, Vec2 size,
              const std::string& picture);
View& Label(View& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
            Color color = TextColor, TextAlignment alignment = TextAlignment::Center,
            const std::string& text = {});
// Labels each with the key of its screen text (the English text), shown in the player's
// language by the language.
using FixedTexts = std::vector<std::pair<View*, std::string>>;
// A label showing the screen text `key`; it reads the key itself until the language shows it.
View& FixedLabel(FixedTexts& texts, View& parent, const std::string& name, const std::string& key,
                 Vec2 position, Vec2 size, float fontSize,
                 TextAlignment alignment = TextAlignment::Center);
// Fills the parent.
View& Stretch(View& view);
// A box whose children sit in a grid of two columns of cells of cellSize, spacing apart.
View& TwoColumnGrid(View& parent, const std::string& name, Vec2 position, Vec2 size, Vec2 cellSize,
                    float spacing);
// The content `name` that `list` scrolls: full width from the top, its rows stacked with
// `spacing` between them and `padding` above and below, as tall as they are.
View& ScrollContent(View& list, const std::string& name, float spacing, float padding);
// A column `width` wide under the top of the parent, its rows stacked `spacing` apart, as tall
// as they are.
View& Column(View& parent, const std::string& name, float width, float spacing);
// An opaque cover over the whole parent, in the shape of `picture`. Made last on the parent, it
// also takes the presses meant for what it covers.
View& Cover(View& parent, const std::string& name, const std::string& picture);

// The spinner an advert button shows while it waits for an advert: `loading`, the last child of
// the button, and under it `spinner`, the part that turns.
View& AdvertSpinner(View& button, const std::string& picture);

// Labels each with its content text in every language, by language index.
using LanguageTexts = std::vector<std::pair<View*, std::vector<std::string>>>;
// Shows each label's text in the player's language, now and after each change of language.
void FollowLanguage(Language& language, const LanguageTexts& labels);

} // namespace widgets
