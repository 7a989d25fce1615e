/*
 * Builds one hidden overlay per tutorial step and connects the game's controls to the tutorial's
 * progress. BuildTutorial fills views.tutorial and views.tutorialContinue side by side, so an
 * index means the same step in both. TutorialParts then looks the pieces up by name, and
 * WireTutorial adds the listeners that report taps, purchases and continue presses. Both read what
 * BuildTutorial recorded, so they come after it.
 */
#include "game/scenes/main/TutorialOverlays.h"

#include "engine/ui/View.h"
#include "engine/ui/ViewPath.h"
#include "game/content/Content.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/scenes/main/Widgets.h"
#include "game/shell/Tutorial.h"

#include <functional>
#include <memory>
#include <string>

using namespace widgets;

namespace {

constexpr Vec2 BubbleSize{900.0f, 330.0f};
constexpr Color BubbleTextColor{60, 36, 20, 255};

// TutorialParts finds the dims by these same names, so a name changed here must change there too.
const char* const DimNames[] = {"dimTop", "dimBottom", "dimLeft", "dimRight"};

View& BuildOverlay(MainViews& views, View& layer, int step, const TutorialOverlay& authored,
                   const Content& content) {
    View& overlay = Stretch(layer.CreateChild(std::to_string(step)));
    // Each overlay starts hidden; nothing in the building code shows one.
    overlay.Hide();
    // The dims and the frame get no position or size here, since they depend on where the taught
    // control lies.
    for (const char* name : DimNames) {
        Picture(overlay, name, {}, {}, content.ScreenPicture("dimmer"));
    }
    Picture(overlay, "frame", {}, {}, content.ScreenPicture("tutorialFrame"));
    View& bubble =
        Picture(overlay, "bubble", {}, BubbleSize, content.ScreenPicture("tutorialBubble"));
    // A continue control needs the foot of the bubble: the text then spans -50 to 150 and the
    // button -155 to -65, inside the bubble's half height of 165. Without one the text is centred
    // and 280 tall.
    const bool hasContinue = authored.hasContinue;
    View& text = FixedLabel(views.fixedTexts, bubble, "text", authored.text,
                            {0.0f, hasContinue ? 50.0f : 0.0f},
                            {BubbleSize.x - 80.0f, hasContinue ? 200.0f : 280.0f}, 46.0f);
    text.text->color = BubbleTextColor;
    View* next = nullptr;
    if (hasContinue) {
        next = &Panel(bubble, "NextStep", {0.0f, -110.0f}, {300.0f, 90.0f}, ButtonColor,
                      content.ScreenPicture("button"));
        next->AddButton();
        FixedLabel(views.fixedTexts, *next, "caption", "Next", {}, {280.0f, 80.0f}, 44.0f);
    }
    // Pushed even when null, to keep this list in step with views.tutorial.
    views.tutorialContinue.push_back(next);
    return overlay;
}

} // namespace

void BuildTutorial(MainViews& views, const Content& content) {
    View& layer = Stretch(views.root->CreateChild("tutorial"));
    views.tutorialLayer = &layer;
    for (std::size_t i = 0; i < content.tutorial.size(); ++i) {
        views.tutorial.push_back(
            &BuildOverlay(views, layer, static_cast<int>(i), content.tutorial[i], content));
    }
}

std::vector<TutorialFocus::Parts> TutorialParts(const MainViews& views) {
    std::vector<TutorialFocus::Parts> parts;
    for (View* overlay : views.tutorial) {
        // The values fill Parts by position, so their order has to follow its fields.
        parts.push_back({overlay, overlay->Find("dimTop"), overlay->Find("dimBottom"),
                         overlay->Find("dimLeft"), overlay->Find("dimRight"),
                         overlay->Find("frame"), overlay->Find("bubble")});
    }
    return parts;
}

namespace {

constexpr int TaughtMine = 0;
constexpr int AgesScreen = 1;
constexpr std::size_t CaveStep = 8;

// Calls `bought` after a press of the button that raised `level`: a press without the price
// teaches nothing, so the tutorial waits for the purchase.
void OnPurchase(View* button, std::function<int()> level, std::function<void()> bought) {
    // The last seen level sits behind a shared pointer because std::function may copy the
    // listener, and all copies must share one count. It starts at the level held when wired, so
    // earlier purchases do not count.
    auto seen = std::make_shared<int>(level());
    button->AddButton().AddListener([seen, level, bought] {
        const int now = level();
        // With 3 seen, a press that leaves the level at 3 does nothing, while one that finds 4
        // calls bought. The level is read when this listener runs, so a purchase made by a later
        // listener is noticed only on the next press.
        if (now > *seen) {
            bought();
        }
        *seen = now;
    });
}

} // namespace

// Needs the first mine's row, the mine itself and the canvas to exist already. The listeners hold
// references to the tutorial and the mine, so both must outlive the buttons.
void WireTutorial(const MainViews& views, Tutorial& tutorial, GameController& controller) {
    for (View* next : views.tutorialContinue) {
        if (next != nullptr) {
            next->AddButton().AddListener([&tutorial] { tutorial.NextStep(); });
        }
    }
    const MineViews& row = views.mineRows.at(TaughtMine);
    const MineItem& mine = *controller.mine(TaughtMine);
    // One control serves two lessons: each tap makes both calls, in this order, with no check here
    // of the step being shown.
    row.click->AddButton().AddListener([&tutorial] {
        tutorial.Tuto2Click();
        tutorial.Tuto4Click();
    });
    OnPurchase(
        row.clickUpgradeButton, [&mine] { return mine.clickLevel(); },
        [&tutorial] { tutorial.Tuto3Click(); });
    OnPurchase(
        row.autoUpgradeButton, [&mine] { return mine.autoLevel(); },
        [&tutorial] { tutorial.Tuto5Click(); });
    // The ages button teaches the ages only once the Cave's overlay points at it: pressed
    // before the Cave is open, it would ask to upgrade an item not there yet.
    View* ages = FindPath(*views.canvas, "MenuButtonClick" + std::to_string(AgesScreen));
    // Index 8 needs at least nine overlays; with fewer, or without the ages button, this lesson is
    // left unwired.
    if (ages != nullptr && views.tutorial.size() > CaveStep) {
        const View* overlay = views.tutorial[CaveStep];
        ages->AddButton().AddListener([&tutorial, overlay] {
            if (overlay->activeSelf()) {
                tutorial.Tuto9Click();
            }
        });
    }
}
