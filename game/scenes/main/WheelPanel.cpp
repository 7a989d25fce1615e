/*
 * Builds the wheel screen's views: heading and tickets on the panel, then a holder carrying the
 * disk, the pointer and the spin control. Spokes and slot pictures are children of the disk, while
 * the pointer and the control are its siblings, so turning the disk leaves those two still. Views
 * needed later are handed out through `views`, whose `wheel` must already be set.
 */
#include "game/scenes/main/WheelPanel.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/save/SaveLimits.h"
#include "game/scenes/main/Widgets.h"

#include <string>

using namespace widgets;

namespace {

constexpr float WheelSide = 780.0f;
constexpr int Slots = SaveLimits::WheelSlots;

void BuildTickets(MainViews& views, View& panel, const Content& content) {
    View& holder = Panel(panel, "tickets", {0.0f, 330.0f}, {360.0f, 110.0f}, RowColor,
                         content.ScreenPicture("rowBackground"));
    Picture(holder, "icon", {-110.0f, 0.0f}, {90.0f, 90.0f}, content.ScreenPicture("ticketIcon"));
    views.ticketText = &Label(holder, "ticketText", {50.0f, 0.0f}, {200.0f, 100.0f}, 64.0f,
                              TextColor, TextAlignment::Left);
}

// The disk, its spokes between the slots, and the slot pictures, which the wheel lays round
// its centre as it turns.
void BuildDisk(MainViews& views, View& holder, const Content& content) {
    View& disk =
        Picture(holder, "wheel", {}, {WheelSide, WheelSide}, content.ScreenPicture("wheelDisk"));
    // A spoke spans the disk through its centre, so half as many spokes as slots are enough:
    // three, turned by 0, -60 and -120 degrees, bound six equal slots. The 60-degree step does not
    // follow Slots, so another slot count needs another step.
    for (int spoke = 0; spoke < Slots / 2; ++spoke) {
        View& line = Picture(disk, "spoke" + std::to_string(spoke), {}, {12.0f, WheelSide - 40.0f},
                             content.ScreenPicture("wheelSpoke"));
        line.rotation = -60.0f * static_cast<float>(spoke);
    }
    View& images = Box(disk, "rewardImages", {}, {});
    for (int slot = 0; slot < Slots; ++slot) {
        // Pushed in slot order, so an index in rewardImages is the slot number.
        views.rewardImages.push_back(
            &Picture(images, std::to_string(slot), {}, {170.0f, 170.0f}, {}));
    }
    views.wheelDisk = &disk;
}

} // namespace

void BuildWheelPanel(MainViews& views, const Content& content) {
    View& panel = *views.wheel;
    Stretch(Panel(panel, "wheelBackground", {}, {}, PanelColor,
                  content.ScreenPicture("panelBackground")));
    FixedLabel(views.fixedTexts, panel, "wheelHeading", "Wheel of Fortune", {0.0f, 450.0f},
               {900.0f, 100.0f}, 64.0f);
    BuildTickets(views, panel, content);
    View& holder = Box(panel, "WheelManager", {0.0f, -260.0f}, {WheelSide, WheelSide});
    BuildDisk(views, holder, content);
    Picture(holder, "pointer", {0.0f, WheelSide * 0.5f + 10.0f}, {110.0f, 110.0f},
            content.ScreenPicture("wheelPointer"));
    View& turn = Panel(holder, "TurnWheel", {}, {230.0f, 230.0f}, Color{},
                       content.ScreenPicture("spinButton"));
    turn.AddButton();
    views.turnWheelButton = &turn;
}
