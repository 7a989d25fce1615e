/*
 * Runs a prize wheel whose slots live in four parallel lists in the store. TurnWheel opens a save
 * group and spends a ticket, Update turns the wheel until the time is up, and after a short delay
 * DisplayResult grants the slot under the pointer, draws new prizes and lets the group go.
 * Whatever changes the prizes ends in DisplayRewardsOnWheel, which redraws the pictures and
 * commits the store. Prizes won elsewhere arrive through events and have their slot redrawn or
 * turned into gold.
 */
#include "game/progression/WheelManager.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/core/Saturating.h"
#include "game/progression/BankManager.h"
#include "game/progression/ChestManager.h"
#include "game/progression/ClothesRewards.h"
#include "game/progression/RewardOpener.h"
#include "game/save/FileSystem.h"

#include <cmath>
#include <numbers>

WheelManager* WheelManager::instance = nullptr;

namespace {

constexpr float SlotDegrees = 60.0f;
constexpr int MinGold = 50;
constexpr int MaxGold = 150; // excluded
constexpr int ReplacementGold = 100;
// Bounds the search in SelectClothes, which draws at random and rejects items already on the
// wheel.
constexpr int ClothesDraws = 500;
// How far from the wheel's centre the slot pictures sit, in reference pixels.
constexpr float SlotRadius = 290.0f;

} // namespace

WheelManager::WheelManager(Deps deps, Views views, const std::vector<RewardData>& rewardDatas)
    : store(deps.store), bank(deps.bank), chests(deps.chests), clothes(deps.clothes),
      collections(deps.collections), opener(deps.opener), views(std::move(views)),
      rewardDatas(rewardDatas) {}

WheelManager::~WheelManager() {
    // Another wheel may have taken the pointer in its Awake; it is cleared just when it still
    // refers to this one.
    if (instance == this) {
        instance = nullptr;
    }
}

void WheelManager::Awake() {
    _ticket = store.ticket();
    ShowTicket();
    views.turnButton->AddButton().AddListener([this] { TurnWheel(); });
    clothesUnlocked = clothes.OnRandomClothesUnlocked.Subscribe(
        [this](int idx) { CheckClothesForDuplicate(idx); });
    pieceWon = opener.OnCollectionPieceWon.Subscribe(
        [this](CollectionPiece piece) { CheckCollectionForDuplicate(piece); });
    // Goes through the setter, so the store and the shown count follow the tickets paid.
    ticketsPaid = opener.OnTicketsPaid.Subscribe(
        [this](int count) { ticket(SaturatingAdd(_ticket, count)); });
    instance = this;
}

void WheelManager::Start() {
    if (SavedPrizesFit()) {
        DisplayRewardsOnWheel();
        return;
    }
    if (!store.selectedWheelRewards.empty()) {
        engine().log().Warning("The saved prizes of the wheel do not fit it; they are drawn again");
    }
    SelectRewards();
}

// The four lists are saved one by one, may come from a file or an import, and the content may
// have fewer kinds than when they were: prizes that do not fit it are drawn again rather than
// read past its kinds, its items or the wheel's slots.
bool WheelManager::SavedPrizesFit() const {
    const auto size = static_cast<std::size_t>(wheelRewardSize());
    if (store.selectedWheelRewards.size() != size || store.selectedWheelAmount.size() != size ||
        store.selectedWheelIndex1.size() != size || store.selectedWheelIndex2.size() != size) {
        return false;
    }
    for (std::size_t i = 0; i < size; ++i) {
        const int kind = store.selectedWheelRewards[i];
        // The order matters: SlotPicture indexes rewardDatas without a check, so the kind's range
        // has to be tested first. An empty picture then rejects the prize.
        if (kind < 0 || kind >= static_cast<int>(rewardDatas.size()) ||
            store.selectedWheelAmount[i] < 0 || SlotPicture(i).empty()) {
            return false;
        }
    }
    return true;
}

void WheelManager::ticket(int value) {
    if (value == _ticket) {
        return;
    }
    _ticket = value;
    store.ticket(value);
    ShowTicket();
}

void WheelManager::ShowTicket() {
    views.ticketText->AddText().text = std::to_string(_ticket);
}

void WheelManager::TurnWheel() {
    // The flag stays set through the result delay as well, until DisplayResult clears it, so a
    // second turn can't start before the first is paid.
    if (_ticket <= 0 || spinning) {
        return;
    }
    // Opened before the ticket is spent, so that the lower count is already held back when the
    // setter passes it to the store.
    spin.emplace(store);
    ticket(_ticket - 1);
    views.turnButton->AddButton().interactable = false;
    // Whole degrees from 360 to 720. Over the three seconds the speed adds up to about 4.5 times
    // this value, so the wheel makes roughly four and a half to nine turns.
    strength = static_cast<float>(engine().random().Range(360, 721));
    elapsed = 0.0f;
    spinning = true;
}

void WheelManager::Update(float dt) {
    // The second test stops the wheel during the result delay; without it each frame of the delay
    // would schedule another result.
    if (!spinning || elapsed >= SpinTime) {
        return;
    }
    // The speed falls linearly from three times the strength to nothing.
    views.wheel->rotation += (SpinTime - elapsed) * dt * strength;
    elapsed += dt;
    // The pictures are placed separately from the wheel's own rotation, so they have to be moved
    // after each step.
    PlaceRewardImages();
    if (elapsed >= SpinTime) {
        Invoke([this] { DisplayResult(WinningSlot()); }, ResultDelay);
    }
}

int WheelManager::SlotAt(float angle) {
    // fmod keeps the sign of the angle, hence the shift: -30 becomes 330 and gives slot 5. The
    // fraction is dropped before the division, so 125.9 gives 125 / 60, slot 2.
    float turned = std::fmod(angle, 360.0f);
    if (turned < 0.0f) {
        turned += 360.0f;
    }
    return static_cast<int>(turned) / static_cast<int>(SlotDegrees);
}

int WheelManager::WinningSlot() const {
    return SlotAt(views.wheel->rotation);
}

void WheelManager::DisplayResult(int result) {
    // The prize, the new prizes and the spent ticket reach the disk together.
    const FileSystem::Group winning(store);
    const auto r = static_cast<std::size_t>(result);
    // Refers to the content's kind and not to the saved list, so it stays valid when the prizes
    // are cleared below.
    const RewardData& kind =
        rewardDatas.at(static_cast<std::size_t>(store.selectedWheelRewards.at(r)));
    const int index1 = store.selectedWheelIndex1.at(r);
    const int index2 = store.selectedWheelIndex2.at(r);
    switch (kind.rewardType) {
    case RewardType::Gold: {
        // Drawn afresh: the saved amount only shows what the slot is.
        const int amount = engine().random().Range(MinGold, MaxGold);
        bank.gold(SaturatingAdd(bank.gold(), amount));
        opener.Open(kind.rewardImage, amount);
        break;
    }
    case RewardType::Collection:
        collections.Unlock({index1, index2});
        opener.Open(collections.GetCollectionPieceSprite({index1, index2}), 1);
        break;
    case RewardType::Clothes:
        clothes.Unlock(index1);
        opener.Open(clothes.GetClothesSprite(index1), 1);
        break;
    case RewardType::Chest:
        // The row position is the kind's id.
        chests.AddChest(index1, 1);
        opener.Open(chests.GetChestSprite(index1), 1);
        break;
    case RewardType::Ticket:
        ticket(SaturatingAdd(_ticket, 1));
        opener.Open(kind.rewardImage, 1);
        break;
    }
    ClearRewards();
    // Drawn after the grant, so the new prizes are chosen with this one already unlocked. It also
    // commits, while both save groups are still open.
    SelectRewards();
    spinning = false;
    // The local group outlives this one and ends on return, after the last change here.
    spin.reset();
    views.turnButton->AddButton().interactable = true;
}

void WheelManager::ClearRewards() {
    store.selectedWheelRewards.clear();
    store.selectedWheelAmount.clear();
    store.selectedWheelIndex1.clear();
    store.selectedWheelIndex2.clear();
}

// Appends to all four lists at once, which keeps one position meaning one slot. An index the kind
// doesn't use is -1.
void WheelManager::Fill(int kind, int amount, int index1, int index2) {
    store.selectedWheelRewards.push_back(kind);
    store.selectedWheelAmount.push_back(amount);
    store.selectedWheelIndex1.push_back(index1);
    store.selectedWheelIndex2.push_back(index2);
}

// Compares the reward type and both indexes, so two kinds of the same type count as the same
// prize. The slot in `except` is skipped; passing the list's size skips none, since j never gets
// that far.
bool WheelManager::OnWheel(RewardType type, int index1, int index2, std::size_t except) const {
    for (std::size_t j = 0; j < store.selectedWheelRewards.size(); ++j) {
        const auto kind = static_cast<std::size_t>(store.selectedWheelRewards[j]);
        if (j != except && rewardDatas[kind].rewardType == type &&
            store.selectedWheelIndex1[j] == index1 && store.selectedWheelIndex2[j] == index2) {
            return true;
        }
    }
    return false;
}

void WheelManager::SelectRewards() {
    ClearRewards();
    const int kinds = static_cast<int>(rewardDatas.size());
    // Nothing to draw from: a content without prizes has a wheel without prizes.
    if (kinds == 0) {
        return;
    }
    Random& random = engine().random();
    while (static_cast<int>(store.selectedWheelRewards.size()) < wheelRewardSize()) {
        const int c = random.Range(0, kinds);
        const std::vector<int>& drawn = store.selectedWheelRewards;
        // A kind already on the wheel comes again only half the time.
        if (std::find(drawn.begin(), drawn.end(), c) != drawn.end() && random.Range(0, 2) == 0) {
            continue;
        }
        switch (rewardDatas[static_cast<std::size_t>(c)].rewardType) {
        case RewardType::Gold:
            Fill(c, random.Range(MinGold, MaxGold), -1, -1);
            break;
        case RewardType::Ticket:
            Fill(c, 1, -1, -1);
            break;
        case RewardType::Chest:
            // The chest's id goes into the first index, where DisplayResult and SlotPicture look
            // for it.
            Fill(c, 1, chests.GetRandomChestIndex(), -1);
            break;
        case RewardType::Clothes: {
            const int k = SelectClothes();
            if (k != -1) {
                Fill(c, 1, k, -1);
            }
            break;
        }
        case RewardType::Collection: {
            const CollectionPiece piece = collections.SelectRandomCollectionPiece();
            // A -1 in either part means there is no piece to offer. The list's size as the last
            // argument compares the piece with all slots filled so far.
            if (piece[0] != -1 && piece[1] != -1 &&
                !OnWheel(RewardType::Collection, piece[0], piece[1], drawn.size())) {
                Fill(c, 1, piece[0], piece[1]);
            }
            break;
        }
        }
    }
    DisplayRewardsOnWheel();
}

// Returns -1 when all clothes are unlocked, or when no draw found an item that isn't on the wheel
// yet. Callers must test for it before storing the result.
int WheelManager::SelectClothes() {
    if (clothes.IsAllUnlocked()) {
        return -1;
    }
    for (int draw = 0; draw < ClothesDraws; ++draw) {
        const int candidate = clothes.SelectAnUnlockedClothes();
        if (!OnWheel(RewardType::Clothes, candidate, -1, store.selectedWheelRewards.size())) {
            return candidate;
        }
    }
    return -1;
}

std::string WheelManager::SlotPicture(std::size_t slot) const {
    const RewardData& kind =
        rewardDatas[static_cast<std::size_t>(store.selectedWheelRewards[slot])];
    const int index1 = store.selectedWheelIndex1[slot];
    switch (kind.rewardType) {
    case RewardType::Collection:
        return collections.GetCollectionPieceSprite({index1, store.selectedWheelIndex2[slot]});
    case RewardType::Chest:
        return chests.GetChestSprite(index1);
    case RewardType::Clothes:
        return clothes.GetClothesSprite(index1);
    // Gold and tickets have no item of their own, so they use the kind's picture.
    case RewardType::Gold:
    case RewardType::Ticket:
        break;
    }
    return kind.rewardImage;
}

void WheelManager::DisplayRewardsOnWheel() {
    const std::size_t filled = store.selectedWheelRewards.size();
    // Stops at the shorter of the two, so an empty prize list leaves the pictures as they are.
    for (std::size_t i = 0; i < views.rewardImages.size() && i < filled; ++i) {
        views.rewardImages[i]->AddImage().picture = SlotPicture(i);
    }
    PlaceRewardImages();
    // The callers that change a slot rely on this to commit it; they don't save by themselves.
    Save();
}

void WheelManager::PlaceRewardImages() {
    for (std::size_t k = 0; k < views.rewardImages.size(); ++k) {
        // Slot k's middle, clockwise from the top, as the wheel has turned anticlockwise.
        const float degrees = SlotDegrees * (static_cast<float>(k) + 0.5f) - views.wheel->rotation;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        views.rewardImages[k]->rect.anchoredPosition = {SlotRadius * std::sin(radians),
                                                        SlotRadius * std::cos(radians)};
    }
}

void WheelManager::CheckClothesForDuplicate(int idx) {
    for (std::size_t j = 0; j < store.selectedWheelRewards.size(); ++j) {
        const auto kind = static_cast<std::size_t>(store.selectedWheelRewards[j]);
        if (rewardDatas[kind].rewardType != RewardType::Clothes ||
            store.selectedWheelIndex1[j] != idx) {
            continue;
        }
        // SelectClothes compares against all slots, this one included; with -1 here the slot no
        // longer stands for the item just won.
        store.selectedWheelIndex1[j] = -1;
        const int k = SelectClothes();
        if (k != -1) {
            store.selectedWheelIndex1[j] = k;
            DisplayRewardsOnWheel();
            return;
        }
        SelectGold(j);
    }
}

void WheelManager::CheckCollectionForDuplicate(CollectionPiece idx) {
    for (std::size_t j = 0; j < store.selectedWheelRewards.size(); ++j) {
        const auto kind = static_cast<std::size_t>(store.selectedWheelRewards[j]);
        if (rewardDatas[kind].rewardType != RewardType::Collection ||
            store.selectedWheelIndex1[j] != idx[0] || store.selectedWheelIndex2[j] != idx[1]) {
            continue;
        }
        store.selectedWheelIndex1[j] = -1;
        store.selectedWheelIndex2[j] = -1;
        const CollectionPiece piece = collections.SelectRandomCollectionPiece();
        // Leaves slot j itself out of the comparison. If the piece drawn is already in another
        // slot, there is no second draw and the slot turns to gold.
        if (piece[0] == -1 || piece[1] == -1 ||
            OnWheel(RewardType::Collection, piece[0], piece[1], j)) {
            SelectGold(j);
        } else {
            store.selectedWheelIndex1[j] = piece[0];
            store.selectedWheelIndex2[j] = piece[1];
            DisplayRewardsOnWheel();
        }
    }
}

// Takes the first gold kind in the content. The type changes with it, so both indexes are reset
// along with the amount.
void WheelManager::SelectGold(std::size_t slot) {
    for (std::size_t kind = 0; kind < rewardDatas.size(); ++kind) {
        if (rewardDatas[kind].rewardType == RewardType::Gold) {
            store.selectedWheelRewards[slot] = static_cast<int>(kind);
            store.selectedWheelAmount[slot] = ReplacementGold;
            store.selectedWheelIndex1[slot] = -1;
            store.selectedWheelIndex2[slot] = -1;
            DisplayRewardsOnWheel();
            return;
        }
    }
}

void WheelManager::Save() {
    store.Commit();
}

// A spin cut short by quitting gives its ticket back: the prize was never drawn.
void WheelManager::OnApplicationQuit() {
    if (spinning) {
        spinning = false;
        // Comes before the group is released, so the spent ticket and its return are saved as one
        // change. A quit during the result delay is covered too, as spinning is still set then.
        ticket(SaturatingAdd(_ticket, 1));
        spin.reset();
    }
}
