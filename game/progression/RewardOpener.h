#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "game/content/ChestData.h"
#include "game/progression/CollectionRewards.h"
#include "game/progression/RewardItem.h"

#include <cstddef>
#include <string>
#include <vector>

class BankManager;
class ClothesRewards;
class SoundPlayer;
class Tweens;
class View;

// The panel that opens a chest: it rolls the chest's slots, grants all of them at once (gold
// and tickets too, so they reach the disk with the spent chest) and then pops one cell per
// reward in after the other until the player collects. It also shows a single wheel prize.
class RewardOpener : public Component {
  public:
    struct Deps {
        BankManager& bank;
        ClothesRewards& clothes;
        CollectionRewards& collections;
        SoundPlayer& sounds;
        Tweens& tweens;
    };
    struct Views {
        View* rewardOpenerPanel = nullptr;
        // A cell: "itemImage" and "quantity" under it.
        View* itemTemplate = nullptr;
        View* rewardContainer = nullptr;
        View* collect = nullptr;
    };

    static RewardOpener* instance;

    RewardOpener(Deps deps, Views views);
    ~RewardOpener() override;

    void Open(const ChestData& data);
    // A wheel prize the wheel has granted itself: shown, nothing held.
    void Open(const std::string& itemSprite, int amount);
    void CollectRewards();
    void OpenAgain();

    // Raised for what the opener grants but others own: a chest kind won, tickets paid, and a
    // collection piece unlocked (the wheel stops offering it).
    Event<RewardOpener, int> OnChestWon;
    Event<RewardOpener, int> OnTicketsPaid;
    Event<RewardOpener, CollectionPiece> OnCollectionPieceWon;

    const std::vector<RewardItem>& rewardItems() const { return _rewardItems; }
    const std::vector<RewardData>& rewards() const { return _rewards; }
    const std::vector<int>& quantities() const { return _quantities; }
    int chestRarity() const { return _chestRarity; }
    int lastAnimatedIndex() const { return _lastAnimatedIndex; }

  protected:
    void Awake() override;

  private:
    void CalculateRewards(const ChestData& data);
    RewardItem& AdjustRewardPanel();
    bool HandleRewardInfos(const ChestData& data, std::size_t slot, RewardItem& item);
    void DropLastCell();
    void PlayChestSound();
    void StartChestAnimation();
    void AnimateRewardItems();
    void Pay(std::size_t first);
    void ClearRewards();
    void FadeIn(float time);
    void FadeOut(float time);
    void PanelStatus(bool value);
    void Show(RewardItem& item, const std::string& picture, const std::string& amount);

    BankManager& bank;
    ClothesRewards& clothes;
    CollectionRewards& collections;
    SoundPlayer& sounds;
    Tweens& tweens;
    Views views;
    std::vector<RewardData> _rewards;
    std::vector<int> _quantities;
    std::vector<RewardItem> _rewardItems;
    int _lastAnimatedIndex = -1;
    int _chestRarity = -1;
    int itemAnimId = 0;
    int fadeId = 0;
    int revealRoutine = 0;
};
