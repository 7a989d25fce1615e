/*
 * Builds the shop's scrolling list, describes its rows for ShopStates and connects the purchases.
 * The build stores the boost rows in content order and gives children fixed names; the other two
 * functions then pair boosts with content by index and find children by those names, so they need
 * a finished build and the same content. The diamond and the boosts are wired here, while the
 * chest and ticket rows are only built and described.
 */
#include "game/scenes/main/ShopPanel.h"

#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/economy/Diamond.h"
#include "game/economy/Multipliers.h"
#include "game/scenes/main/RefusedPress.h"
#include "game/scenes/main/ShopList.h"
#include "game/scenes/main/ShopRewards.h"
#include "game/scenes/main/Widgets.h"
#include "game/shell/Language.h"

#include <string>

using namespace widgets;

namespace {

constexpr float RowHeight = 220.0f;

std::string GoldPrice(int price) {
    return std::to_string(price) + " " + Text::CurrencyIcon;
}

void BuildBoosts(MainViews& views, View& list, const Content& content) {
    ShopHeading(views, list, "Boosts");
    View& buttons = Column(list, "boostsBuyButtons", ShopRowWidth, 20.0f);
    for (std::size_t i = 0; i < content.boostData.size(); ++i) {
        const BoostData& boost = content.boostData[i];
        // The whole row is the button. Its entry in `boostsBuyButtons` and its text in
        // `boostTexts` share the index of the boost's data, so a boost skipped in one list would
        // shift the later pairs.
        View& row = ShopRow(buttons, std::to_string(i), content, RowHeight);
        row.AddButton();
        Picture(row, "icon", {-390.0f, 0.0f}, {170.0f, 170.0f}, boost.icon);
        View& text = Label(row, "text", {-20.0f, 30.0f}, {520.0f, 110.0f}, 42.0f, TextColor,
                           TextAlignment::Left);
        Label(row, "price", {-20.0f, -55.0f}, {520.0f, 60.0f}, 44.0f, GoldColor,
              TextAlignment::Left, GoldPrice(boost.price));
        View& buy = Panel(row, "buyCaption", {370.0f, 0.0f}, {220.0f, 110.0f}, Color{},
                          content.ScreenPicture("buyButton"));
        // The caption only looks like a button: it must let presses through to the row, which
        // holds the listener.
        buy.image->raycastTarget = false;
        views.fixedTexts.emplace_back(&Stretch(Label(buy, "caption", {}, {}, 44.0f)), "Buy");
        views.boostsBuyButtons.push_back(&row);
        views.boostTexts.push_back(&text);
    }
}

void BuildDiamondRow(MainViews& views, View& list, const Content& content) {
    ShopHeading(views, list, "Diamond");
    View& row = ShopRow(list, "diamondRow", content, RowHeight);
    Picture(row, "icon", {-390.0f, 0.0f}, {170.0f, 170.0f}, content.diamond.unlockedSprite);
    const std::string hint = "Tap the diamond to tap every mine at once.";
    views.fixedTexts.emplace_back(&Label(row, "diamondText", {-85.0f, 0.0f}, {400.0f, 180.0f},
                                         36.0f, TextColor, TextAlignment::Left),
                                  hint);
    View& button = Panel(row, "buyButton", {300.0f, 0.0f}, {340.0f, 130.0f}, Color{},
                         content.ScreenPicture("buyButton"));
    button.AddButton();
    // The diamond writes its price here; light, so it reads on the green.
    View& price = Stretch(Label(button, "priceText", {}, {}, 48.0f));
    price.text->text = GoldPrice(content.diamond.price);
    views.diamondBuyButton = &button;
    views.diamondPriceText = &price;
}

// The top bar's diamond keeps its lock badge until it is bought.
void ShowDiamondLock(View* lock, const Diamond& diamond) {
    if (lock != nullptr) {
        lock->SetActive(!diamond.isUnlocked());
    }
}

} // namespace

void BuildShopPanel(MainViews& views, const Content& content) {
    View& shop = *views.shop;
    Stretch(Panel(shop, "shopBackground", {}, {}, PanelColor,
                  content.ScreenPicture("panelBackground")));
    View& viewport = shop.CreateChild("shopList");
    // Anchored to all four edges, so the size is a difference from the parent. With a bar of 100
    // the list is 100 shorter and its centre 50 lower: the top edge drops by 100 and the bottom
    // stays put.
    viewport.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f})
        .SetPosition({0.0f, -TopBarHeight * 0.5f})
        .SetSize({0.0f, -TopBarHeight});
    View& list = ScrollContent(viewport, "shopContent", 24.0f, 30.0f);
    // The diamond first: the one purchase that changes how the game is played.
    BuildDiamondRow(views, list, content);
    BuildBoosts(views, list, content);
    BuildShopRewards(views, list, content);
}

ShopStates::Views ShopStateViews(const MainViews& views, const Content& content) {
    ShopStates::Views states;
    states.shop = views.shop;
    for (std::size_t i = 0; i < views.boostsBuyButtons.size(); ++i) {
        View& row = *views.boostsBuyButtons[i];
        View& buy = *row.Find("buyCaption");
        states.boosts.push_back(
            {&buy, row.Find("price"), buy.Find("caption"), content.boostData[i].price, GoldColor});
    }
    // The diamond's button has no caption of its own, so the price label stands in both places, in
    // the light colour it has on the button.
    states.diamond = {views.diamondBuyButton, views.diamondPriceText, views.diamondPriceText,
                      content.diamond.price, TextColor};
    const auto reward = [](View& row, int cost) {
        View& buy = *row.Find("buyButton");
        return ShopStates::Row{&buy, row.Find("priceText"), buy.Find("caption"), cost, GoldColor};
    };
    // Rows are looked up by the chest's own index, the name they were built with. With no chests
    // the loop never touches `chestContainer`, which the build then leaves unset.
    for (const ChestData& chest : content.chests) {
        View& row = *views.chestContainer->Find(std::to_string(chest.index));
        states.rewards.push_back(reward(row, chest.price));
        states.openButtons.push_back(row.Find("openButton"));
    }
    // The ticket comes after the chests: with three of them it is `rewards[3]`, while
    // `openButtons` stays at three entries. The check covers a shop built without a ticket row.
    if (views.ticketShop != nullptr) {
        states.rewards.push_back(reward(*views.ticketShop, content.ticketPrice));
    }
    return states;
}

void WireShopPanel(const MainViews& views, const Content& content, Multipliers& multipliers,
                   Diamond& diamond, Language& language, Tweens& tweens, SoundPlayer& sounds) {
    for (std::size_t i = 0; i < views.boostsBuyButtons.size(); ++i) {
        View& row = *views.boostsBuyButtons[i];
        row.AddButton().AddListener(
            [&multipliers, i] { multipliers.BuyBoost(static_cast<int>(i)); });
        // The condition reads the purchase state whenever it is asked. It is set up after the
        // buying listener: asked before the purchase, it would be true for a successful press as
        // well. `at` throws if there are fewer flags than rows.
        RefuseWhen(tweens, sounds, row,
                   [&multipliers, i] { return !multipliers.boostsBought().at(i); });
    }
    View* lock = views.diamondLock;
    views.diamondBuyButton->AddButton().AddListener([&diamond, lock] {
        // The badge is refreshed after each attempt, and a purchase that fails leaves it in place.
        diamond.Buy();
        ShowDiamondLock(lock, diamond);
    });
    RefuseWhen(tweens, sounds, *views.diamondBuyButton,
               [&diamond] { return !diamond.isUnlocked(); });
    // Covers a diamond already unlocked when the shop is wired.
    ShowDiamondLock(lock, diamond);
    LanguageTexts lines;
    for (std::size_t i = 0; i < views.boostTexts.size(); ++i) {
        lines.emplace_back(views.boostTexts[i], content.boostData[i].text);
    }
    FollowLanguage(language, lines);
}
