/*
 * Rolls a chest's rewards, grants them and then reveals them cell by cell. Opening a chest draws
 * the rewards and pays them at once, before the animation, so the reveal and the collect button
 * are display only. _rewardItems holds the cells on show, while _rewards and _quantities hold,
 * index by index, just the gold and tickets that Pay hands out. CollectRewards or OpenAgain has to
 * clear all three before the next opening, or the old cells would be revealed again.
 */
#include "game/progression/RewardOpener.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/View.h"
#include "game/content/ClothesData.h"
#include "game/core/Saturating.h"
#include "game/progression/BankManager.h"
#include "game/progression/ClothesRewards.h"

#include <string>

RewardOpener* RewardOpener::instance = nullptr;

namespace {

constexpr float FadeTime = 0.15f;
constexpr float RevealDelay = 0.6f;
constexpr float PopTime = 0.2f;
// Cells start at 1.3 times their size and shrink to 1 as they are revealed.
constexpr float CellScale = 1.3f;
// Once a grant fails (everything of its kind owned), the rest of the pass has this factor.
constexpr int FailedGrantFactor = 3;

} // namespace

RewardOpener::RewardOpener(Deps deps, Views views)
    : bank(deps.bank), clothes(deps.clothes), collections(deps.collections), sounds(deps.sounds),
      tweens(deps.tweens), views(views) {}

RewardOpener::~RewardOpener() {
    if (instance == this) {
        instance = nullptr;
    }
}

void RewardOpener::Awake() {
    views.collect->Hide();
    _lastAnimatedIndex = -1;
    _chestRarity = -1;
    instance = this;
}

void RewardOpener::Open(const ChestData& data) {
    _chestRarity = data.rarity;
    FadeIn(FadeTime);
    PanelStatus(true);
    // Marks where this chest's entries begin, so Pay leaves out entries already in the list.
    const std::size_t first = _rewards.size();
    CalculateRewards(data);
    Pay(first);
    PlayChestSound();
    StartChestAnimation();
}

// Shows a single reward without granting it: nothing goes into _rewards and Pay is not called, so
// the caller has to hand the item over.
void RewardOpener::Open(const std::string& itemSprite, int amount) {
    FadeIn(FadeTime);
    PanelStatus(true);
    Show(AdjustRewardPanel(), itemSprite, std::to_string(amount));
    StartChestAnimation();
}

void RewardOpener::CalculateRewards(const ChestData& data) {
    int granted = 0;
    // The content makes sure some slot can always be granted, so a pass ends with one.
    while (granted == 0) {
        int factor = 1;
        for (std::size_t i = 0; i < data.rewards.size(); ++i) {
            const int roll = engine().random().Range(0, 100);
            // A chance of 20 wins on rolls below 20. After a failed grant the later slots of this
            // pass count three times, so the same 20 wins on rolls below 60; the next pass starts
            // again at 1.
            if (data.chances[i] * factor > roll) {
                if (HandleRewardInfos(data, i, AdjustRewardPanel())) {
                    ++granted;
                } else {
                    // The cell was made before the grant was tried, so a failed one has to go or
                    // an empty cell would be revealed.
                    DropLastCell();
                    factor = FailedGrantFactor;
                }
            }
            // Checked after each slot, so slots early in the list are favoured once the maximum is
            // reached.
            if (granted >= data.maxRewardCount) {
                break;
            }
        }
    }
}

// Adds a hidden, enlarged cell and returns its entry in _rewardItems. Use the reference before
// adding or dropping another cell.
RewardItem& RewardOpener::AdjustRewardPanel() {
    View& cell = Instantiate(*views.itemTemplate, *views.rewardContainer);
    cell.rotation = 0.0f;
    cell.scale = {CellScale, CellScale};
    cell.Hide();
    _rewardItems.push_back({&cell, cell.Find("itemImage"), cell.Find("quantity")});
    return _rewardItems.back();
}

void RewardOpener::DropLastCell() {
    _rewardItems.back().cell->Destroy();
    _rewardItems.pop_back();
}

void RewardOpener::Show(RewardItem& item, const std::string& picture, const std::string& amount) {
    item.itemImage->AddImage().picture = picture;
    item.quantity->AddText().text = amount;
}

// Fills the cell and returns whether the slot gave something. Gold and tickets are only recorded
// here, for Pay; chests, clothes and collection pieces are handed over on the spot and stay out of
// _rewards, so they are not paid twice.
bool RewardOpener::HandleRewardInfos(const ChestData& data, std::size_t slot, RewardItem& item) {
    const RewardData& reward = data.rewards[slot];
    switch (reward.rewardType) {
    case RewardType::Gold: {
        const int amount = engine().random().Range(data.minGold, data.maxGold);
        Show(item, reward.rewardImage, std::to_string(amount));
        _rewards.push_back(reward);
        _quantities.push_back(amount);
        return true;
    }
    case RewardType::Ticket:
        Show(item, reward.rewardImage, "1");
        _rewards.push_back(reward);
        _quantities.push_back(1);
        return true;
    case RewardType::Chest:
        Show(item, reward.rewardImage, "1");
        OnChestWon.Invoke(reward.chestIndex);
        return true;
    case RewardType::Clothes: {
        const ClothesData* won = clothes.UnlockRandomClothes();
        if (won == nullptr) {
            return false;
        }
        Show(item, won->rewardImg, "1");
        return true;
    }
    case RewardType::Collection: {
        const CollectionPiece piece = collections.SelectRandomCollectionPiece();
        if (piece == NoCollectionPiece) {
            return false;
        }
        collections.Unlock(piece);
        const std::string picture = collections.GetCollectionPieceSprite(piece);
        if (picture.empty()) {
            return false;
        }
        Show(item, picture, "1");
        OnCollectionPieceWon.Invoke(piece);
        return true;
    }
    }
    return false;
}

void RewardOpener::PlayChestSound() {
    // A chest of rarity 2 plays "chest_opening_2", so each rarity needs a sound under its own
    // number.
    sounds.Play("chest_opening_" + std::to_string(_chestRarity));
}

void RewardOpener::StartChestAnimation() {
    bool waited = false;
    // The routine runs twice: the first call asks for the delay, the second starts the reveal. The
    // lambda is mutable so that waited survives between the two.
    revealRoutine = StartRoutine([this, waited]() mutable {
        if (!waited) {
            waited = true;
            return RoutineStep::Seconds(RevealDelay);
        }
        _lastAnimatedIndex = -1;
        AnimateRewardItems();
        return RoutineStep::Done();
    });
}

// Reveals one cell, then calls itself when that cell's tween completes. With three cells it runs
// for 0, 1 and 2, and the fourth call finds 3 equal to the size and shows the collect button,
// about 1.2 s after opening with the delay included.
void RewardOpener::AnimateRewardItems() {
    const int k = _lastAnimatedIndex + 1;
    if (k == static_cast<int>(_rewardItems.size())) {
        views.collect->Show();
        _lastAnimatedIndex = -1;
        return;
    }
    _lastAnimatedIndex = k;
    View& cell = *_rewardItems[static_cast<std::size_t>(k)].cell;
    cell.Show();
    itemAnimId =
        tweens.Scale(cell, {1.0f, 1.0f}, PopTime).OnComplete([this] { AnimateRewardItems(); }).id();
}

// Pays nothing, since Open has already done so; it only clears the cells and fades the panel out.
void RewardOpener::CollectRewards() {
    ClearRewards();
    PanelStatus(false);
    FadeOut(FadeTime);
}

// Clears the last rewards but leaves the panel up for the next chest.
void RewardOpener::OpenAgain() {
    ClearRewards();
}

// With the chest that gave them, so that the chest is never spent without its prize.
void RewardOpener::Pay(std::size_t first) {
    for (std::size_t i = first; i < _rewards.size(); ++i) {
        if (_rewards[i].rewardType == RewardType::Ticket) {
            OnTicketsPaid.Invoke(_quantities[i]);
        } else if (_rewards[i].rewardType == RewardType::Gold) {
            bank.gold(SaturatingAdd(bank.gold(), _quantities[i]));
        }
    }
}

void RewardOpener::ClearRewards() {
    // The tween and the routine both lead back into AnimateRewardItems, so they are stopped before
    // the cells it uses are cleared.
    tweens.Kill(itemAnimId);
    CancelInvoke(revealRoutine);
    _rewardItems.clear();
    _rewards.clear();
    _quantities.clear();
    views.collect->Hide();
    _chestRarity = -1;
    View& container = *views.rewardContainer;
    for (int i = 0; i < container.childCount(); ++i) {
        container.GetChild(i)->Destroy();
    }
}

// Each fade ends the other, so a fade-out still running cannot hide a panel opened again.
void RewardOpener::FadeIn(float time) {
    View& panel = *views.rewardOpenerPanel;
    tweens.Kill(fadeId);
    panel.Show();
    panel.AddPanelGroup().alpha = 0.0f;
    fadeId = tweens.Alpha(panel, 1.0f, time).id();
}

void RewardOpener::FadeOut(float time) {
    View& panel = *views.rewardOpenerPanel;
    tweens.Kill(fadeId);
    // The panel is hidden only once it has faded fully, and the id is kept so that FadeIn can stop
    // this tween first.
    fadeId = tweens.Alpha(panel, 0.0f, time).OnComplete([&panel] { panel.Hide(); }).id();
}

void RewardOpener::PanelStatus(bool value) {
    PanelGroup& group = views.rewardOpenerPanel->AddPanelGroup();
    // Input is switched apart from the fade, so a panel fading out no longer takes presses or
    // blocks what lies behind it.
    group.interactable = value;
    group.blocksRaycasts = value;
}
