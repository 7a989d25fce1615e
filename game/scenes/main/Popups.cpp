/*
 * Builds three popups in one layer over a shared backdrop: the unlock message, the reincarnation
 * question and the offline earnings. Each popup and the backdrop start hidden, and their pointers
 * go into `MainViews` for the code that shows and fills them. `WirePopups` connects the buttons to
 * the popup manager and must run after `BuildPopups`. The button that confirms a reincarnation
 * gets its listener elsewhere, in `WireMissions`.
 */
#include "game/scenes/main/Popups.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"
#include "game/shell/AdManager.h"
#include "game/shell/PopupManager.h"

#include <string>

using namespace widgets;

namespace {

// The common frame: centred in its parent and hidden. Children can be added while it is hidden, so
// each builder fills it before anyone sees it.
View& Popup(View& parent, const std::string& name, Vec2 size, const Content& content) {
    View& popup = Panel(parent, name, {}, size, RowColor, content.ScreenPicture("popupBackground"));
    popup.Hide();
    return popup;
}

// Makes a button with a stretched caption and registers that caption's address under `key` in
// `fixedTexts`. The caption must therefore stay alive as long as that list is used. The caller
// decides where to keep the returned view.
View& Control(MainViews& views, View& parent, const std::string& name, Vec2 position,
              const std::string& picture, const std::string& key) {
    View& button = Panel(parent, name, position, {340.0f, 130.0f}, Color{}, picture);
    button.AddButton();
    View& caption = Stretch(Label(button, "caption", {}, {}, 52.0f));
    views.fixedTexts.emplace_back(&caption, key);
    return button;
}

// Header, icon and main text are left blank, since they depend on what was unlocked; only the
// button's caption is fixed.
void BuildUnlockPopup(MainViews& views, View& parent, const Content& content) {
    View& popup = Popup(parent, "popUp", {860.0f, 1000.0f}, content);
    views.popUp = &popup;
    views.popupHeader = &Label(popup, "header", {0.0f, 400.0f}, {780.0f, 110.0f}, 64.0f);
    views.popupIcon = &Picture(popup, "icon", {0.0f, 130.0f}, {340.0f, 340.0f}, {});
    views.popupMainText = &Label(popup, "mainText", {0.0f, -170.0f}, {760.0f, 220.0f}, 44.0f);
    views.okButton = &Control(views, popup, "okButton", {0.0f, -390.0f},
                              content.ScreenPicture("okButton"), "OK");
    // Reads `views.okButton`, so it has to come after the button is made. OK is the only way out,
    // and dismissing the popup does the same as pressing it.
    popup.AddDismissable().closeControl = views.okButton;
}

// What the reset gives, what it takes and what it leaves, before the player confirms.
void BuildReincarnatePopup(MainViews& views, View& parent, const Content& content) {
    View& popup = Popup(parent, "reincarnatePopup", {860.0f, 1000.0f}, content);
    views.reincarnatePopup = &popup;
    FixedLabel(views.fixedTexts, popup, "title", "Reincarnate", {0.0f, 400.0f}, {640.0f, 110.0f},
               64.0f);
    Picture(popup, "badge", {0.0f, 250.0f}, {170.0f, 170.0f}, "reincarnateBadge");
    FixedLabel(views.fixedTexts, popup, "gainCaption", "Prestige multiplier of mines and ages",
               {0.0f, 120.0f}, {780.0f, 60.0f}, 40.0f);
    // The one text here that depends on the player's progress; the others are fixed sentences.
    views.prestigeGain =
        &Label(popup, "prestigeGain", {0.0f, 45.0f}, {780.0f, 90.0f}, 72.0f, GoldColor);
    FixedLabel(views.fixedTexts, popup, "startsOver", "Starts over: your mines, ages and missions.",
               {0.0f, -70.0f}, {780.0f, 110.0f}, 40.0f);
    FixedLabel(views.fixedTexts, popup, "stays",
               "Stays: gold, tickets, chests, clothes, collections, boosts and the diamond.",
               {0.0f, -190.0f}, {780.0f, 110.0f}, 40.0f);
    views.reincarnateButton = &Control(views, popup, "Reincarnate", {0.0f, -370.0f},
                                       content.ScreenPicture("reincarnateButton"), "Reincarnate");
    View& close = Panel(popup, "DisappearReincarnation", {360.0f, 430.0f}, {110.0f, 110.0f},
                        Color{}, content.ScreenPicture("closeButton"));
    close.AddButton();
    // Tied to the close button and not to the confirm button, so dismissing the popup can't
    // trigger the reset.
    popup.AddDismissable().closeControl = &close;
    views.reincarnateCloseButton = &close;
}

// A row: child 0 the producer's picture, child 1 its earnings.
View& BuildOfflineRow(View& parent) {
    View& row = Panel(parent, "offlineItemTemplate", {}, {760.0f, 130.0f}, PanelColor);
    row.SetAnchor({0.5f, 1.0f});
    // Presses and drags on a row go through to the list behind it.
    row.image->raycastTarget = false;
    // The row's children are identified by their order, so a new child has to be added after the
    // amount, or the picture and the earnings would be mistaken for each other.
    Picture(row, "icon", {-290.0f, 0.0f}, {110.0f, 110.0f}, {});
    Label(row, "amount", {60.0f, 0.0f}, {560.0f, 110.0f}, 60.0f, TextColor, TextAlignment::Left);
    row.Hide();
    return row;
}

void BuildOfflinePopup(MainViews& views, View& parent, const Content& content) {
    View& popup = Popup(parent, "offlinePopUp", {900.0f, 1400.0f}, content);
    views.offlinePopUp = &popup;
    View& title = Label(popup, "title", {0.0f, 610.0f}, {800.0f, 100.0f}, 60.0f);
    views.fixedTexts.emplace_back(&title, "Welcome back!");
    views.offlineTimeText =
        &Label(popup, "offlineTimeText", {0.0f, 500.0f}, {800.0f, 90.0f}, 72.0f);

    View& list =
        Panel(popup, "itemContainerSR", {0.0f, 20.0f}, {800.0f, 820.0f}, Color{0, 0, 0, 60});
    views.itemContainerSR = &list;
    views.itemContainer = &ScrollContent(list, "itemContainer", 16.0f, 16.0f);
    // Parented to the popup and not to `itemContainer`, so the list's own children are just the
    // rows made from it.
    views.offlineItemTemplate = &BuildOfflineRow(popup);

    // Collect and Double stand side by side: 340 wide and centred at -200 and 200, they leave 60
    // units between them.
    views.takeOfflineButton = &Control(views, popup, "TakeOffline", {-200.0f, -560.0f},
                                       content.ScreenPicture("collectButton"), "Collect");
    // Back collects once; a stray tap beside the popup must not throw away the doubling.
    Dismissable& back = popup.AddDismissable();
    // Needs `takeOfflineButton` from above. Dismissing counts as collecting, so the earnings
    // aren't lost.
    back.closeControl = views.takeOfflineButton;
    back.closesOnTapOutside = false;
    View& doubled = Control(views, popup, "DoubleOffline", {200.0f, -560.0f},
                            content.ScreenPicture("doubleButton"), "Double");
    // Pressable once the popup has scaled in; it doubles after a watched advert.
    doubled.button->interactable = false;
    Picture(doubled, "adBadge", {150.0f, 50.0f}, {76.0f, 76.0f}, content.ScreenPicture("adBadge"));
    views.doubleLoading = &AdvertSpinner(doubled, content.ScreenPicture("adSpinner"));
    views.doubleButton = &doubled;
}

} // namespace

// The backdrop comes first so that the popups lie over it. Among the popups, a later one lies over
// an earlier one, which puts the unlock popup on top if two are open at once.
void BuildPopups(MainViews& views, const Content& content) {
    View& layer = Stretch(views.root->CreateChild("PopupManager"));
    // Behind the popups; it takes the presses meant for the screens beneath.
    View& panel =
        Stretch(Panel(layer, "panel", {}, {}, DimmerColor, content.ScreenPicture("dimmer")));
    panel.Hide();
    views.popupPanel = &panel;
    BuildOfflinePopup(views, layer, content);
    BuildReincarnatePopup(views, layer, content);
    BuildUnlockPopup(views, layer, content);
}

// The listeners capture the managers by reference. That refers to the managers themselves and not
// to this function's parameters, so it stays valid after the return, but both must outlive the
// buttons. `popups` must also outlive a running advert, because the inner callback uses it when
// the advert ends, well after the press.
void WirePopups(const MainViews& views, PopupManager& popups, AdManager& ads) {
    views.okButton->AddButton().AddListener([&popups] { popups.Disappear(); });
    views.takeOfflineButton->AddButton().AddListener([&popups] { popups.TakeOffline(); });
    // Doubling is paid for with an advert watched to its end; a skipped one leaves the choice.
    views.doubleButton->AddButton().AddListener(
        [&popups, &ads] { ads.ShowAds([&popups] { popups.DoubleOffline(); }); });
    // The reincarnation popup has its own closing call; `Disappear` belongs to the unlock popup's
    // OK button.
    views.reincarnateCloseButton->AddButton().AddListener(
        [&popups] { popups.DisappearReincarnation(); });
}
