/*
 * Drives the popups from producer events and button presses. Follow subscribes to a producer,
 * whose offline report adds a visible row and a matching entry in the payout lists, and whose
 * unlock may open the unlock popup. Start decides whether the offline popup opens, and taking or
 * doubling the earnings walks the payout lists back to the followed producers. All popups open
 * through Appear and close through Vanish, which share one backdrop and one duration.
 */
#include "game/shell/PopupManager.h"

#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/View.h"
#include "game/content/AgeData.h"
#include "game/content/MineData.h"
#include "game/core/Utilities.h"
#include "game/economy/AgeItem.h"
#include "game/economy/MineItem.h"
#include "game/save/FileSystem.h"
#include "game/shell/Language.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// The age item whose unlock popup the tutorial waits on.
constexpr const char* TutorialItemName = "Cave";

} // namespace

PopupManager* PopupManager::instance = nullptr;

PopupManager::PopupManager(Deps deps, Views views, float popTime)
    : deps(deps), views(views), _popTime(popTime) {}

// The handlers capture the producer by reference and the list keeps its address, so it must
// outlive its use here. An unlock raised with isPopUp false opens nothing.
void PopupManager::Follow(MineItem& mine) {
    followedMines.push_back(&mine);
    producerEvents.push_back(mine.OnUnlock.Subscribe([this, &mine](bool isPopUp) {
        if (isPopUp) {
            Open(mine.data());
        }
    }));
    producerEvents.push_back(mine.OnOfflineEarnings.Subscribe(
        [this, &mine](const GeneralMath& product) { AddOfflineData(mine.data(), product); }));
}

void PopupManager::Follow(AgeItem& item) {
    followedAgeItems.push_back(&item);
    producerEvents.push_back(item.OnUnlock.Subscribe([this, &item](bool isPopUp) {
        if (isPopUp) {
            Open(item.data());
        }
    }));
    producerEvents.push_back(item.OnOfflineEarnings.Subscribe(
        [this, &item](const GeneralMath& product) { AddOfflineData(item.data(), product); }));
}

// Searches by the index in the mine's data, not by position in the list, so the order of Follow
// calls doesn't matter. An index nobody follows gives null, which the payout skips.
MineItem* PopupManager::FollowedMine(int index) const {
    const auto found =
        std::find_if(followedMines.begin(), followedMines.end(),
                     [index](const MineItem* mine) { return mine->data().index == index; });
    return found != followedMines.end() ? *found : nullptr;
}

AgeItem* PopupManager::FollowedAgeItem(int age, int index) const {
    // Age items need both numbers to match, as the same index can occur in several ages.
    const auto found = std::find_if(
        followedAgeItems.begin(), followedAgeItems.end(), [age, index](const AgeItem* item) {
            return item->data().age == age && item->data().index == index;
        });
    return found != followedAgeItems.end() ? *found : nullptr;
}

PopupManager::~PopupManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void PopupManager::Awake() {
    // Awake has to run before the producers report: entries added earlier would be dropped here
    // and never paid.
    _offlineMines.clear();
    _offlineAges.clear();
    _offlineAgeItem.clear();
    views.panel->Hide();
    views.popUp->Hide();
    views.offlinePopUp->Hide();
    instance = this;
}

void PopupManager::Start() {
    const FileSystem& store = deps.store;
    const double away = std::chrono::duration<double>(store.timeDifference).count();
    // An absence of 9.9 seconds stops here, while exactly 10 goes on.
    if (away < MinOfflineSeconds) {
        return;
    }
    // The first saved mine decides for all: unless its autoLevel is at least 1 the popup stays
    // closed, whatever rows were added. The empty check must come first, as front() on an empty
    // vector is undefined.
    if (store.mines.empty() || store.mines.front().autoLevel < 1) {
        return;
    }
    OpenOffline();
}

void PopupManager::AddOfflineData(const MineData& mineData, GeneralMath product) {
    AddOfflineRow(mineData.icon, product);
    _offlineMines.push_back(mineData.index);
}

void PopupManager::AddOfflineData(const AgeData& ageData, GeneralMath product) {
    AddOfflineRow(ageData.icon, product);
    // The two lists run in parallel: entry i of both together names one age item, so they must
    // always grow as a pair.
    _offlineAges.push_back(ageData.age);
    _offlineAgeItem.push_back(ageData.index);
}

void PopupManager::AddOfflineRow(const std::string& icon, const GeneralMath& product) {
    // The template itself is not filled in; each row is a copy placed in the container, and Show
    // makes that copy visible.
    View& row = Instantiate(*views.offlineItemTemplate, *views.itemContainer);
    row.Show();
    row.GetChild(0)->AddImage().picture = icon;
    row.GetChild(1)->AddText().text = Utilities::Abbreviate(product);
}

void PopupManager::OpenOffline() {
    // Days count here: a player back after a weekend sees the weekend.
    const double away = std::chrono::duration<double>(deps.store.timeDifference).count();
    views.offlineTimeText->AddText().text =
        Utilities::FormatTimeAway(away, engine().localization().Get("d"));
    // The list position and the double button are set only once the popup has finished scaling in.
    Appear(*views.offlinePopUp, [this] {
        if (ScrollView* list = views.itemContainerSR->scrollView()) {
            list->SetVerticalNormalizedPosition(1.0f);
        }
        views.doubleButton->AddButton().interactable = true;
    });
}

void PopupManager::TakeOffline() {
    GiveOfflineRewards(false);
}

void PopupManager::DoubleOffline() {
    GiveOfflineRewards(true);
}

void PopupManager::GiveOfflineRewards(bool isDoubled) {
    // The controls stay pressable while the popup scales out; the earnings are paid once.
    if (isPaid) {
        return;
    }
    // Nothing sets this back, so one manager pays at most once, whichever of the two controls is
    // pressed first.
    isPaid = true;
    for (const int index : _offlineMines) {
        if (MineItem* mine = FollowedMine(index)) {
            mine->TakeOfflineRewards(isDoubled);
        }
    }
    for (std::size_t i = 0; i < _offlineAges.size(); ++i) {
        if (AgeItem* item = FollowedAgeItem(_offlineAges[i], _offlineAgeItem[i])) {
            item->TakeOfflineRewards(isDoubled);
        }
    }
    Vanish(*views.offlinePopUp, [] {});
}

void PopupManager::Open(const MineData& data) {
    OpenUnlock(data.icon, data.topText, data.mainText);
}

void PopupManager::Open(const AgeData& data) {
    // The tutorial waits for this one item's popup to close.
    if (data.ageItemName == TutorialItemName) {
        // Remembered until Disappear has finished closing the popup, which raises
        // OnCavePopupClosed once and clears the flag.
        isTutorial = true;
    }
    OpenUnlock(data.icon, data.topText, data.mainText);
}

void PopupManager::OpenUnlock(const std::string& icon, const std::vector<std::string>& topText,
                              const std::vector<std::string>& mainText) {
    // The index comes from the store, so no Language object is needed; Pick is static and falls
    // back to the first entry when a text lacks this language.
    const int language = deps.store.selectedLanguage();
    views.header->AddText().text = Language::Pick(topText, language);
    views.mainText->AddText().text = Language::Pick(mainText, language);
    views.icon->AddImage().picture = icon;
    // The button stays off until the popup is fully shown, so a press can't start the closing
    // tween while the opening one still runs.
    SetOkInteractable(false);
    Appear(*views.popUp, [this] { SetOkInteractable(true); });
}

void PopupManager::Disappear() {
    // Turned off before the scale-out, so a second press can't start another one.
    SetOkInteractable(false);
    Vanish(*views.popUp, [this] {
        if (isTutorial) {
            isTutorial = false;
            OnCavePopupClosed.Invoke();
        }
    });
}

void PopupManager::OpenReincarnation() {
    SetOkInteractable(false);
    Appear(*views.reincarnatePopup, [this] { SetOkInteractable(true); });
}

void PopupManager::DisappearReincarnation() {
    SetOkInteractable(false);
    Vanish(*views.reincarnatePopup, [] {});
}

void PopupManager::Appear(View& popup, std::function<void()> onShown) {
    views.panel->Show();
    popup.Show();
    // Starts from nothing at each opening, whatever scale the view had before, so the tween always
    // covers the full range.
    popup.scale = {0.0f, 0.0f};
    deps.tweens.Scale(popup, {1.0f, 1.0f}, _popTime).OnComplete(std::move(onShown));
}

void PopupManager::Vanish(View& popup, std::function<void()> onHidden) {
    // The popup is captured by reference and used when the tween ends, so the view must still
    // exist _popTime later. onHidden runs last, when popup and backdrop are already hidden, so its
    // listeners see the closed state.
    deps.tweens.Scale(popup, {0.0f, 0.0f}, _popTime).OnComplete([this, &popup, onHidden] {
        popup.Hide();
        views.panel->Hide();
        onHidden();
    });
}

void PopupManager::SetOkInteractable(bool interactable) {
    views.okButton->AddButton().interactable = interactable;
}
