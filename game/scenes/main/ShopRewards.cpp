/*
 * Adds the chest rows and the wheel ticket row to the shop's list, leaving out either part when
 * the content has nothing for it. Each buy or open control is paired with a hidden yes and no on
 * the same spot. Only the views are made here, and no press is connected apart from the dismissal
 * that leads to the no control. The child names are how other code, such as ShopStateViews,
 * reaches into the rows.
 */
#include "game/scenes/main/ShopRewards.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/scenes/main/ShopList.h"
#include "game/scenes/main/Widgets.h"
#include "game/shell/Language.h"

#include <string>

using namespace widgets;

namespace {

// Room for two controls of 100 stacked at 58 and -58: they span 8 to 108 and -108 to -8, inside
// the row's half height of 130.
constexpr float RowHeight = 260.0f;
constexpr Vec2 ActionSize{270.0f, 100.0f};
constexpr Color NoColor{200, 80, 70, 255};

View& Action(MainViews& views, View& row, const std::string& name, Vec2 position, Vec2 size,
             const std::string& key, const std::string& picture, Color tint = Color{}) {
    View& button = Panel(row, name, position, size, tint, picture);
    button.AddButton();
    views.fixedTexts.emplace_back(&Stretch(Label(button, "caption", {}, {}, 42.0f)), key);
    return button;
}

// A control and, hidden in its place, its yes and no.
void Confirmed(MainViews& views, View& row, const std::string& control, const std::string& key,
               const std::string& group, const std::string& yes, const std::string& no,
               Vec2 position, const Content& content) {
    Action(views, row, control, position, ActionSize, key, content.ScreenPicture("buyButton"));
    View& sure = Box(row, group, position, ActionSize);
    // Each half is 130 wide: the yes is centred at -70 and the no at 70, which leaves a gap of 10
    // between them within the 270 of the control.
    const Vec2 half{ActionSize.x * 0.5f - 5.0f, ActionSize.y};
    Action(views, sure, yes, {-ActionSize.x * 0.25f - 2.5f, 0.0f}, half, "Yes",
           content.ScreenPicture("buyButton"));
    View& refuse = Action(views, sure, no, {ActionSize.x * 0.25f + 2.5f, 0.0f}, half, "No",
                          content.ScreenPicture("button"), NoColor);
    // Back, or a tap beside the question, says no: the shop under it stays.
    sure.AddDismissable().closeControl = &refuse;
    sure.Hide();
}

void BuildChestRow(MainViews& views, View& container, const ChestData& chest,
                   const Content& content) {
    // Named by the chest's own index, not its place in the list: ShopStateViews searches by that
    // index, so it must be unique among the chests.
    View& row = ShopRow(container, std::to_string(chest.index), content, RowHeight);
    Picture(row, "icon", {-390.0f, 10.0f}, {190.0f, 190.0f}, chest.icon);
    // `chestNames` is paired by place instead, so titles must be added in the order of
    // `content.chests`.
    views.chestNames.push_back(&Label(row, "chestName", {-60.0f, 80.0f}, {420.0f, 70.0f}, 46.0f,
                                      TextColor, TextAlignment::Left));
    Label(row, "priceText", {-60.0f, 10.0f}, {420.0f, 60.0f}, 44.0f, GoldColor,
          TextAlignment::Left);
    Picture(row, "stockIcon", {-240.0f, -70.0f}, {70.0f, 70.0f}, chest.icon);
    Label(row, "quantityText", {-120.0f, -70.0f}, {150.0f, 60.0f}, 44.0f, TextColor,
          TextAlignment::Left);
    Confirmed(views, row, "buyButton", "Buy", "sureBuy", "BuyYes", "BuyNo", {330.0f, 58.0f},
              content);
    Confirmed(views, row, "openButton", "Open", "sureOpen", "OpenYes", "OpenNo", {330.0f, -58.0f},
              content);
}

void BuildTicketRow(MainViews& views, View& list, const Content& content) {
    View& row = ShopRow(list, "ShopWheelTicket", content, RowHeight);
    Picture(row, "icon", {-390.0f, 0.0f}, {170.0f, 170.0f}, content.ScreenPicture("ticketIcon"));
    FixedLabel(views.fixedTexts, row, "ticketName", "Wheel ticket", {-60.0f, 80.0f},
               {420.0f, 70.0f}, 46.0f, TextAlignment::Left);
    FixedLabel(views.fixedTexts, row, "ticketInfo", "One spin of the wheel of fortune.",
               {-60.0f, -5.0f}, {420.0f, 90.0f}, 34.0f, TextAlignment::Left);
    Label(row, "priceText", {-60.0f, -80.0f}, {420.0f, 60.0f}, 44.0f, GoldColor,
          TextAlignment::Left);
    Confirmed(views, row, "buyButton", "Buy", "sureButtons", "SureYes", "SureNo", {330.0f, 0.0f},
              content);
    // Also tells ShopStateViews that the shop has a ticket row.
    views.ticketShop = &row;
}

} // namespace

void BuildShopRewards(MainViews& views, View& list, const Content& content) {
    if (!content.chests.empty()) {
        ShopHeading(views, list, "Chests");
        View& container = Column(list, "chestContainer", ShopRowWidth, 20.0f);
        for (const ChestData& chest : content.chests) {
            BuildChestRow(views, container, chest, content);
        }
        views.chestContainer = &container;
    }
    // Tickets are offered only when the wheel has something to win.
    if (!content.wheelRewards.empty()) {
        ShopHeading(views, list, "Tickets");
        BuildTicketRow(views, list, content);
    }
}

// Reads titles and content by the same index, so it needs the content the rows were built from.
void WireShopRewards(const MainViews& views, const Content& content, Language& language) {
    LanguageTexts names;
    for (std::size_t i = 0; i < views.chestNames.size(); ++i) {
        names.emplace_back(views.chestNames[i], content.chests[i].name);
    }
    FollowLanguage(language, names);
}
