#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "game/content/RewardData.h"
#include "game/progression/CollectionRewards.h"
#include "game/save/FileSystem.h"

#include <optional>
#include <string>
#include <vector>

class BankManager;
class ChestManager;
class ClothesRewards;
class RewardOpener;
class View;

// The wheel of fortune: six slots, each a prize drawn from the authored kinds and saved, so
// the wheel shows the same prizes after a restart. A turn costs a ticket; the wheel slows to a
// stop, the slot under the pointer is granted and shown in the reward opener, and six new
// prizes are drawn. A clothes item or piece on the wheel that is won elsewhere is replaced.
class WheelManager : public Component {
  public:
    struct Deps {
        FileSystem& store;
        BankManager& bank;
        ChestManager& chests;
        ClothesRewards& clothes;
        CollectionRewards& collections;
        RewardOpener& opener;
    };
    struct Views {
        // Turned about its own centre; slot k is under the pointer while its angle is from 60k
        // up to 60(k+1) degrees.
        View* wheel = nullptr;
        std::vector<View*> rewardImages;
        View* ticketText = nullptr;
        View* turnButton = nullptr;
    };

    static WheelManager* instance;
    static constexpr float SpinTime = 3.0f;
    static constexpr float ResultDelay = 0.5f;

    // rewardDatas must outlive the wheel (the content does).
    WheelManager(Deps deps, Views views, const std::vector<RewardData>& rewardDatas);
    ~WheelManager() override;

    int ticket() const { return _ticket; }
    void ticket(int value);

    void TurnWheel();
    void CheckClothesForDuplicate(int idx);
    void CheckCollectionForDuplicate(CollectionPiece idx);

    // The slot under the pointer for the wheel's angle now.
    int WinningSlot() const;
    static int SlotAt(float angle);
    int wheelRewardSize() const { return static_cast<int>(views.rewardImages.size()); }
    bool isSpinning() const { return spinning; }

  protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnApplicationQuit() override;

  private:
    bool SavedPrizesFit() const;
    void SelectRewards();
    void DisplayRewardsOnWheel();
    void DisplayResult(int result);
    void ClearRewards();
    int SelectClothes();
    void SelectGold(std::size_t slot);
    void Save();
    void Fill(int kind, int amount, int index1, int index2);
    bool OnWheel(RewardType type, int index1, int index2, std::size_t except) const;
    std::string SlotPicture(std::size_t slot) const;
    // Lays the slot pictures round the wheel for its angle.
    void PlaceRewardImages();
    void ShowTicket();

    FileSystem& store;
    BankManager& bank;
    ChestManager& chests;
    ClothesRewards& clothes;
    CollectionRewards& collections;
    RewardOpener& opener;
    Views views;
    const std::vector<RewardData>& rewardDatas;
    int _ticket = 0;
    bool spinning = false;
    // Holds the spent ticket back from the disk until the prize is paid with it.
    std::optional<FileSystem::Group> spin;
    float strength = 0.0f;
    float elapsed = 0.0f;
    Subscription clothesUnlocked;
    Subscription pieceWon;
    Subscription ticketsPaid;
};
