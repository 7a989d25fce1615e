/*
 * Builds one hidden full-screen overlay per tutorial step, hands out its parts and reports presses
 * to Tutorial. An overlay's place in `tutorial` is its step number, counted from zero, and
 * `tutorialContinue` keeps the same places. TutorialParts finds children by the names the build
 * gave them. The wiring adds listeners to the overlays and also to the game's own controls, so the
 * mine rows, the canvas and the controller's first mine must exist by then.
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
constexpr Color SkipColor{130, 100, 80, 255};

// TutorialParts spells out the same names, so both places must change together.
const char* const DimNames[] = {"dimTop", "dimBottom", "dimLeft", "dimRight"};

View& BuildOverlay(MainViews& views, View& layer, int step, const TutorialOverlay& authored,
                   const Content& content) {
    View& overlay = Stretch(layer.CreateChild(std::to_string(step)));
    overlay.Hide();
    for (const char* name : DimNames) {
        Picture(overlay, name, {}, {}, content.ScreenPicture("dimmer"));
    }
    Picture(overlay, "frame", {}, {}, content.ScreenPicture("tutorialFrame"));
    View& bubble =
        Picture(overlay, "bubble", {}, BubbleSize, content.ScreenPicture("tutorialBubble"));
    // A control or a price under the sentence takes the bubble's lower part.
    const bool hasContinue = authored.hasContinue;
    // With something below, the sentence spans -50 to 130 and the price or the Next control stays
    // under -65. Without it, the sentence is centred and spans -120 to 120 of the bubble's 165
    // each way.
    const bool below = hasContinue || !authored.waitText.empty();
    const Vec2 textAt{0.0f, below ? 40.0f : 0.0f};
    const Vec2 textSize{BubbleSize.x - 80.0f, below ? 180.0f : 240.0f};
    FixedLabel(views.fixedTexts, bubble, "text", authored.text, textAt, textSize, 46.0f)
        .text->color = BubbleTextColor;
    if (!authored.waitText.empty()) {
        // Lies exactly over `text`, so the two must not show together; this one starts hidden.
        View& wait = FixedLabel(views.fixedTexts, bubble, "waitText", authored.waitText, textAt,
                                textSize, 46.0f);
        wait.text->color = BubbleTextColor;
        wait.Hide();
        View& price = Panel(bubble, "price", {0.0f, -105.0f}, {520.0f, 80.0f}, BubbleTextColor,
                            content.ScreenPicture("button"));
        // The price is there to be read and must not catch presses.
        price.image->raycastTarget = false;
        Stretch(Label(price, "amount", {}, {}, 46.0f));
    }
    // In the lower corner, clear of the sentence and of what sits under it.
    View& skip = Box(bubble, "Skip", {BubbleSize.x * 0.5f - 95.0f, 50.0f - BubbleSize.y * 0.5f},
                     {170.0f, 60.0f});
    skip.AddButton();
    FixedLabel(views.fixedTexts, skip, "caption", "Skip", {}, {170.0f, 60.0f}, 32.0f).text->color =
        SkipColor;
    View* next = nullptr;
    if (hasContinue) {
        next = &Panel(bubble, "NextStep", {0.0f, -110.0f}, {300.0f, 90.0f}, ButtonColor,
                      content.ScreenPicture("button"));
        next->AddButton();
        FixedLabel(views.fixedTexts, *next, "caption", "Next", {}, {280.0f, 80.0f}, 44.0f);
    }
    // Null is added too when there is no Next control, so that the index still matches the step.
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
        View& bubble = *overlay->Find("bubble");
        // Missing when the step has no wait text; `amount` is looked up only if the price exists.
        View* price = bubble.Find("price");
        parts.push_back({.overlay = overlay,
                         .dimTop = overlay->Find("dimTop"),
                         .dimBottom = overlay->Find("dimBottom"),
                         .dimLeft = overlay->Find("dimLeft"),
                         .dimRight = overlay->Find("dimRight"),
                         .frame = overlay->Find("frame"),
                         .bubble = &bubble,
                         .text = bubble.Find("text"),
                         .waitText = bubble.Find("waitText"),
                         .price = price != nullptr ? price->Find("amount") : nullptr});
    }
    return parts;
}

namespace {

constexpr int TaughtMine = 0;
constexpr int AgesScreen = 1;
// Counted from zero: the ninth overlay, which Tuto9Click answers.
constexpr std::size_t CaveStep = 8;

// Calls `bought` after a press of the button that raised `level`: a press without the price
// teaches nothing, so the tutorial waits for the purchase.
void OnPurchase(View* button, std::function<int()> level, std::function<void()> bought) {
    // The last seen level is shared, so it outlives this call and every copy of the listener works
    // on the same number.
    auto seen = std::make_shared<int>(level());
    button->AddButton().AddListener([seen, level, bought] {
        const int now = level();
        // At level 3 a press that buys nothing reads 3 again and is ignored, while a purchase
        // reads 4 and counts. The level must already be raised when this listener runs. A lower
        // level is stored as well, so later rises are measured from it.
        if (now > *seen) {
            bought();
        }
        *seen = now;
    });
}

} // namespace

void WireTutorial(const MainViews& views, Tutorial& tutorial, GameController& controller) {
    for (View* next : views.tutorialContinue) {
        if (next != nullptr) {
            next->AddButton().AddListener([&tutorial] { tutorial.NextStep(); });
        }
    }
    for (View* overlay : views.tutorial) {
        overlay->Find("Skip")->AddButton().AddListener([&tutorial] { tutorial.Skip(); });
    }
    const MineViews& row = views.mineRows.at(TaughtMine);
    // The level readers below keep this reference, so the mine must outlive the buttons'
    // listeners.
    const MineItem& mine = *controller.mine(TaughtMine);
    // One control serves two steps, so each press reports to both.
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
    // Index 8 needs at least nine overlays; with fewer, or without the button, nothing is
    // connected.
    if (ages != nullptr && views.tutorial.size() > CaveStep) {
        const View* overlay = views.tutorial[CaveStep];
        ages->AddButton().AddListener([&tutorial, overlay] {
            if (overlay->activeSelf()) {
                tutorial.Tuto9Click();
            }
        });
    }
}
