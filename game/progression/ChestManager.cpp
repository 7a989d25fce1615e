/*
 * Builds the chest shop from its container: each child view is paired by position with a chest
 * kind, wrapped in a ChestItem and wired to its buttons. Chests won through the opener come back
 * as a kind and are added to the matching row.
 */
#include "game/progression/ChestManager.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/progression/RewardOpener.h"

ChestManager* ChestManager::instance = nullptr;

namespace {

ChestItem::Views RowViews(View& row) {
    return {row.Find("priceText"),  row.Find("quantityText"), row.Find("buyButton"),
            row.Find("openButton"), row.Find("sureBuy"),      row.Find("sureOpen")};
}

void OnClick(View& row, const char* control, std::function<void()> action) {
    // Find's result is used unchecked, so each row must contain every control named in Awake.
    row.Find(control)->AddButton().AddListener(std::move(action));
}

} // namespace

ChestManager::ChestManager(Deps deps, Views views, const std::vector<ChestData>& chests)
    : deps(deps), views(views), chests(chests) {}

ChestManager::~ChestManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ChestManager::Awake() {
    const int rows = views.chestContainer != nullptr ? views.chestContainer->childCount() : 0;
    // The shorter of views and chest kinds sets the number of rows; a null container gives none.
    for (int i = 0; i < rows && i < static_cast<int>(chests.size()); ++i) {
        View& row = *views.chestContainer->GetChild(i);
        auto item =
            std::make_unique<ChestItem>(deps, RowViews(row), chests[static_cast<std::size_t>(i)]);
        // The pointer stays valid when the vector grows, since only the owning unique_ptr moves,
        // not the item.
        ChestItem* chest = item.get();
        OnClick(row, "buyButton", [chest] { chest->Buy(); });
        OnClick(row, "BuyYes", [chest] { chest->BuyYes(); });
        OnClick(row, "BuyNo", [chest] { chest->BuyNo(); });
        OnClick(row, "openButton", [chest] { chest->Open(); });
        OnClick(row, "OpenYes", [chest] { chest->OpenYes(); });
        OnClick(row, "OpenNo", [chest] { chest->OpenNo(); });
        _chestItems.push_back(std::move(item));
    }
    chestWon = deps.opener.OnChestWon.Subscribe([this](int kind) { AddChest(kind, 1); });
    instance = this;
}

// Turns a chest kind into a row position. With rows of kinds 2, 0 and 1, kind 0 gives 1; a kind
// without a row gives -1, and AddChest then ignores it.
int ChestManager::GetCorrespondingIndex(int chestIndex) const {
    for (std::size_t i = 0; i < _chestItems.size(); ++i) {
        if (_chestItems[i]->data().index == chestIndex) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ChestManager::AddChest(int chestIndex, int count) {
    const int row = GetCorrespondingIndex(chestIndex);
    if (row != -1) {
        _chestItems[static_cast<std::size_t>(row)]->Add(count);
    }
}

int ChestManager::GetRandomChestIndex() {
    return engine().random().Range(0, static_cast<int>(_chestItems.size()));
}

// Takes a row position, not a chest kind; outside the rows it returns an empty name.
std::string ChestManager::GetChestSprite(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(_chestItems.size())) {
        return {};
    }
    return _chestItems[static_cast<std::size_t>(idx)]->data().icon;
}
