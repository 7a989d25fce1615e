/*
 * Builds the settings overlay with the language overlay above it, and connects their controls to
 * the sounds, the language and the number notation. The build leaves pointers to the controls in
 * the shared views, and the wiring reads them without null checks, so the build has to come first.
 * Opening and closing the settings needs only views and is connected during the build; the
 * language overlay opens and closes through Language. The order of the language names carries
 * through to the number each button sends.
 */
#include "game/scenes/main/SettingsPanel.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"
#include "game/shell/Language.h"
#include "game/shell/Notation.h"
#include "game/shell/SoundManager.h"

#include <array>
#include <string>

using namespace widgets;

namespace {

constexpr Vec2 SettingsFrame{820.0f, 1100.0f};
constexpr Vec2 LanguageFrame{820.0f, 1180.0f};

// A full-screen layer that swallows presses, with a framed panel in its middle.
View& Overlay(View& parent, const std::string& name, Vec2 size, const Content& content) {
    View& overlay =
        Stretch(Panel(parent, name, {}, {}, DimmerColor, content.ScreenPicture("dimmer")));
    overlay.Hide();
    // Callers fetch this child by the name `frame`, so the name has to stay in step with them.
    Panel(overlay, "frame", {}, size, PanelColor, content.ScreenPicture("panelBackground"));
    return overlay;
}

// A round control in the top right corner of a frame of this size; Escape and a tap beside
// the frame press it too.
View& CloseControl(View& frame, const std::string& name, Vec2 size, const Content& content) {
    // Offsets count from the frame's centre: in the 820 by 1100 settings frame the control sits at
    // (340, 480), and its 110 units leave 15 to the top and right edges.
    View& close = Panel(frame, name, {size.x * 0.5f - 70.0f, size.y * 0.5f - 70.0f},
                        {110.0f, 110.0f}, Color{}, content.ScreenPicture("closeButton"));
    close.AddButton();
    frame.AddDismissable().closeControl = &close;
    return close;
}

// The caption and the button share the height `y`: the caption spans -350 to 10 and the button 110
// to 290. Buttons are 180 high, so the rows at 290 and 110 meet at 200 without overlapping.
View& Switch(MainViews& views, View& frame, const std::string& name, const std::string& key,
             float y, const std::string& picture) {
    FixedLabel(views.fixedTexts, frame, key + "Label", key, {-170.0f, y}, {360.0f, 100.0f}, 56.0f);
    View& button = Panel(frame, name, {200.0f, y}, {180.0f, 180.0f}, Color{}, picture);
    button.AddButton();
    return button;
}

void BuildLanguagePanel(MainViews& views, View& parent, const Content& content) {
    View& panel = Overlay(parent, "languagePanel", LanguageFrame, content);
    View& frame = *panel.Find("frame");
    FixedLabel(views.fixedTexts, frame, "LanguageLabel", "Language", {0.0f, 500.0f},
               {700.0f, 100.0f}, 64.0f);
    View& backgrounds = Box(frame, "backgrounds", {0.0f, -40.0f}, {700.0f, 960.0f});
    const std::vector<std::string>& names = content.texts.names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Rows step down by 120 and are 100 high: the first is at 420 and the eighth at -420,
        // whose lower edge of -470 still lies inside the 960-high box. A ninth, at -540, would
        // leave it.
        const float y = 420.0f - 120.0f * static_cast<float>(i);
        View& button = Panel(backgrounds, std::to_string(i), {0.0f, y}, {640.0f, 100.0f}, Color{},
                             content.ScreenPicture("languageBackground"));
        button.AddButton();
        Label(button, "name", {}, {600.0f, 90.0f}, 48.0f, Color{40, 30, 24, 255},
              TextAlignment::Center, names[i]);
        views.languageButtons.push_back(&button);
    }
    View& close = CloseControl(frame, "Close", LanguageFrame, content);
    views.languagePanel = &panel;
    views.languageCloseButton = &close;
}

} // namespace

void BuildSettingsPanel(MainViews& views, const Content& content) {
    // Without a canvas the overlays go straight under the root, which then has to exist.
    View& parent = views.canvas != nullptr ? *views.canvas : *views.root;
    View& settings = Overlay(parent, "settings", SettingsFrame, content);
    View& frame = *settings.Find("frame");
    FixedLabel(views.fixedTexts, frame, "SettingsLabel", "Settings", {0.0f, 460.0f},
               {700.0f, 100.0f}, 64.0f);
    // They show their authored look, sounds on, until the first press.
    views.fxButton =
        &Switch(views, frame, "fxButton", "Sound", 290.0f, content.ScreenPicture("fxOff"));
    views.musicButton =
        &Switch(views, frame, "musicButton", "Music", 110.0f, content.ScreenPicture("musicOff"));
    FixedLabel(views.fixedTexts, frame, "NumbersLabel", "Numbers", {-170.0f, -60.0f},
               {360.0f, 100.0f}, 56.0f);
    View& notation = Panel(frame, "notationButton", {200.0f, -60.0f}, {260.0f, 130.0f}, Color{},
                           content.ScreenPicture("wideButton"));
    notation.AddButton();
    // Made without text; WireSettingsPanel finds it by name and hands it to Notation.
    Label(notation, "sample", {}, {240.0f, 100.0f}, 52.0f);
    views.notationButton = &notation;
    // Several suffixes differ by case only (q and Q, s and S, d and D), so they are spelt out.
    Label(frame, "suffixLegend", {0.0f, -225.0f}, {760.0f, 160.0f}, 30.0f, DimTextColor,
          TextAlignment::Center, Notation::SuffixLegend(4));
    View& language = Box(frame, "Language", {0.0f, -400.0f}, {600.0f, 120.0f});
    View& open =
        Stretch(Panel(language, "Open", {}, {}, Color{}, content.ScreenPicture("wideButton")));
    open.AddButton();
    Picture(open, "icon", {-230.0f, 0.0f}, {100.0f, 100.0f},
            content.ScreenPicture("languageButton"));
    FixedLabel(views.fixedTexts, open, "LanguageLabel", "Language", {40.0f, 0.0f}, {440.0f, 100.0f},
               52.0f);
    views.languageOpenButton = &open;
    View& close = CloseControl(frame, "CloseSettings", SettingsFrame, content);
    // `settings` refers to the view itself, so the listener stays valid after this function
    // returns, for as long as the view lives.
    close.button->AddListener([&settings] { settings.Hide(); });
    // Checked at build time only: a settings button set in the views after this call gets no
    // listener here.
    if (views.openSettingsButton != nullptr) {
        views.openSettingsButton->AddButton().AddListener([&settings] { settings.Show(); });
    }
    // Over the settings, so the language choice opens on top of them.
    BuildLanguagePanel(views, parent, content);
}

// The listeners keep references to the three services, which must live as long as the buttons can
// be pressed.
void WireSettingsPanel(const MainViews& views, SoundManager& sounds, Language& language,
                       Notation& notation) {
    views.notationButton->AddButton().AddListener([&notation] { notation.NotationButton(); });
    notation.ShowSampleOn(*views.notationButton->Find("sample"));
    views.fxButton->AddButton().AddListener([&sounds] { sounds.FXButton(); });
    views.musicButton->AddButton().AddListener([&sounds] { sounds.MusicButton(); });
    views.languageOpenButton->AddButton().AddListener([&language] { language.Open(); });
    views.languageCloseButton->AddButton().AddListener([&language] { language.Close(); });
    for (std::size_t i = 0; i < views.languageButtons.size(); ++i) {
        // `i` is captured by value, since the loop variable is gone by the time of a press: the
        // third button sends 2.
        views.languageButtons[i]->AddButton().AddListener(
            [&language, i] { language.SetLanguage(static_cast<int>(i)); });
    }
}
