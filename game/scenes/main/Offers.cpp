/*
 * Builds the strip of offer buttons above the bottom menu and the popup that presents an offer.
 * `BuildRow` adds one `Offer::Views` to `views.offerButtons` for each entry of `content.offers`,
 * and `BuildPopup` fills `views.offerPopup`. The strip takes its place from the canvas and the
 * shop, so navigation should be built first. `WireOffers` dereferences the popup's buttons and
 * must follow `BuildOffers`.
 */
#include "game/scenes/main/Offers.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"

#include <string>

using namespace widgets;

namespace {

constexpr Vec2 ButtonSize{196.0f, 134.0f};
constexpr float ButtonSpacing = 14.0f;
constexpr Color SliderColor{255, 193, 7, 255};

// Returns only pointers; the views themselves belong to the tree under `row`. The button is named
// after its index, which is how an offer's button is found by path.
Offer::Views BuildOfferButton(View& row, std::size_t i, const OfferData& offer,
                              const Content& content) {
    View& button = Panel(row, std::to_string(i), {}, ButtonSize, Color{255, 255, 255, 255},
                         content.ScreenPicture("offerButton"));
    button.AddButton();
    Offer::Views views;
    views.button = &button;
    // The glow is 24 units larger than the button, so it shows 12 past each edge. With only 14
    // between buttons, two neighbouring glows overlap by 10.
    views.activeParticle =
        &Picture(button, "activeParticle", {}, {ButtonSize.x + 24.0f, ButtonSize.y + 24.0f},
                 content.ScreenPicture("offerGlow"));
    views.img = &Picture(button, "img", {0.0f, 30.0f}, {66.0f, 66.0f}, offer.img);
    // Two lines, for the languages whose names run long.
    views.text = &Label(button, "text", {0.0f, -36.0f}, {188.0f, 58.0f}, 24.0f);
    return views;
}

void BuildRow(MainViews& views, const Content& content) {
    View& parent = views.canvas != nullptr ? *views.canvas : *views.root;
    View& bar = parent.CreateChild("offerBar");
    bar.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f})
        .SetPivot({0.5f, 0.0f})
        .SetPosition({0.0f, MenuHeight})
        .SetSize({0.0f, OfferBarHeight});
    bar.AddImage().color = PanelColor;
    // Presses that land between the buttons pass through the bar to the screen beneath.
    bar.image->raycastTarget = false;
    // Under the shop, which covers everything below the top bar.
    if (views.shop != nullptr) {
        // The bar was created last and would lie over the shop. Taking the shop's index puts it
        // just before the shop, which works because both are children of the canvas.
        bar.SetSiblingIndex(views.shop->siblingIndex());
    }
    // Centred whatever the number shown: an offer with nothing to grant hides.
    View& row = Box(bar, "offers", {}, {0.0f, ButtonSize.y});
    LayoutGroup& layout = row.AddLayoutGroup();
    layout.direction = LayoutDirection::Horizontal;
    layout.spacing = ButtonSpacing;
    layout.fitContent = true;
    // Keeps the order of the content, so `offerButtons[i]` belongs to `content.offers[i]`; adding
    // to a list that isn't empty would break that match.
    for (std::size_t i = 0; i < content.offers.size(); ++i) {
        views.offerButtons.push_back(BuildOfferButton(row, i, content.offers[i], content));
    }
}

// Makes one of the popup's two main buttons. Both get the same position, so they are alternatives
// and only one should show at a time. The caption's address goes into `fixedTexts` with its key,
// so the caption must outlive that list's use.
View& PopupControl(MainViews& views, View& popup, const std::string& name, const std::string& key,
                   const std::string& picture) {
    View& button = Panel(popup, name, {0.0f, -390.0f}, {420.0f, 130.0f}, Color{}, picture);
    button.AddButton();
    View& caption = Stretch(Label(button, "caption", {}, {}, 52.0f));
    views.fixedTexts.emplace_back(&caption, key);
    return button;
}

void BuildPopup(MainViews& views, const Content& content) {
    View& layer = Stretch(views.root->CreateChild("OfferManager"));
    // A reference into `views`, so what is stored through it is what `WireOffers` and the offer
    // manager's views see.
    OfferManager::Views& popupViews = views.offerPopup;
    popupViews.panel =
        &Stretch(Panel(layer, "panel", {}, {}, DimmerColor, content.ScreenPicture("dimmer")));
    View& popup = Panel(layer, "popUp", {}, {860.0f, 1000.0f}, RowColor,
                        content.ScreenPicture("popupBackground"));
    popupViews.popUp = &popup;
    popupViews.topText = &Label(popup, "topText", {0.0f, 400.0f}, {700.0f, 110.0f}, 64.0f);
    popupViews.icon = &Picture(popup, "icon", {0.0f, 160.0f}, {300.0f, 300.0f}, {});
    View& slider = Panel(popup, "ageSlider", {0.0f, -30.0f}, {700.0f, 44.0f}, PanelColor);
    slider.image->raycastTarget = false;
    popupViews.ageSlider = &slider;
    // Covers the whole track as built, so the slider looks full until its fill is set.
    View& fill = Stretch(Panel(slider, "ageSliderFill", {}, {}, SliderColor));
    fill.image->raycastTarget = false;
    popupViews.ageSliderFill = &fill;
    popupViews.mainText = &Label(popup, "mainText", {0.0f, -180.0f}, {760.0f, 200.0f}, 42.0f);

    View& watch =
        PopupControl(views, popup, "watchAdButton", "Watch", content.ScreenPicture("doubleButton"));
    Picture(watch, "adBadge", {180.0f, 50.0f}, {76.0f, 76.0f}, content.ScreenPicture("adBadge"));
    views.watchAdLoading = &AdvertSpinner(watch, content.ScreenPicture("adSpinner"));
    popupViews.watchAdButton = &watch;
    popupViews.claimButton =
        &PopupControl(views, popup, "claimButton", "Claim", content.ScreenPicture("collectButton"));

    // Sits inside the popup's top right corner, 15 units from both edges.
    View& close = Panel(popup, "Disappear", {360.0f, 430.0f}, {110.0f, 110.0f}, Color{},
                        content.ScreenPicture("closeButton"));
    close.AddButton();
    // Dismissing goes through the close button, so it ends in the same `Disappear` call as a tap
    // on it.
    popup.AddDismissable().closeControl = &close;
    views.offerCloseButton = &close;
}

} // namespace

void BuildOffers(MainViews& views, const Content& content) {
    BuildRow(views, content);
    BuildPopup(views, content);
}

// Claiming and closing both call `Disappear`; only watching takes another path. The listeners keep
// a reference to `offers`, which must outlive the buttons.
void WireOffers(const MainViews& views, OfferManager& offers) {
    views.offerPopup.watchAdButton->AddButton().AddListener([&offers] { offers.WatchAd(); });
    views.offerPopup.claimButton->AddButton().AddListener([&offers] { offers.Disappear(); });
    views.offerCloseButton->AddButton().AddListener([&offers] { offers.Disappear(); });
}
