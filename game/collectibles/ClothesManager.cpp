/*
 * Makes one cell for each content item and keeps, for each body slot, the worn index, its saved
 * entry and the avatar's pictures in step. A tap goes to the cell's own Equip first; only when
 * that returns true does the manager's Equip change the slot, release the former cell and commit.
 * An item's index is also used as its position in the content list and in the cell list, so the
 * three must agree.
 */
#include "game/collectibles/ClothesManager.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/save/FileSystem.h"

ClothesManager* ClothesManager::instance = nullptr;

ClothesManager::ClothesManager(Deps deps, Views views, const std::vector<ClothesData>& clothesDatas,
                               bool developerKeys)
    : store(deps.store), views(views), clothesDatas(clothesDatas), developerKeys(developerKeys) {}

ClothesManager::~ClothesManager() {
    // A manager that awoke later has taken over the pointer, and destroying this one must not
    // clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

void ClothesManager::Awake() {
    instance = this;
    // Top and bottom stay hidden until Equip puts something on them; the head is not hidden.
    views.top->Hide();
    views.bottom->Hide();
    const std::vector<int>& equipped = store.equippedClothes;
    // A saved list with fewer than three entries throws here.
    _equippedHead = equipped.at(0);
    _equippedTop = equipped.at(1);
    _equippedBottom = equipped.at(2);
    for (const ClothesData& data : clothesDatas) {
        View& cell = Instantiate(*views.itemTemplate, *ContainerOf(data.type));
        auto item = std::make_unique<ClothesItem>(
            store, ClothesItem::Views{&cell, cell.Find("icon"), cell.Find("background"),
                                      cell.Find("itemLock")});
        item->Prepare(data, _equippedHead, _equippedTop, _equippedBottom);
        // The listener can keep this raw pointer because the item lives on the heap: moving its
        // unique_ptr into the list, or the list growing, does not move the item.
        ClothesItem* tapped = item.get();
        cell.AddButton().AddListener([this, tapped] {
            if (tapped->Equip()) {
                Equip(tapped->data().type, tapped->data().index, false);
            }
        });
        _clothesItems.push_back(std::move(item));
    }
    const std::pair<ClothesType, int> slots[] = {{ClothesType::Head, _equippedHead},
                                                 {ClothesType::Top, _equippedTop},
                                                 {ClothesType::Bottom, _equippedBottom}};
    // Prepare has already marked the worn cells, and the equipped members already hold these
    // indices. With a saved head of 4, Wear would see 4 as the former item and un-equip the very
    // cell that is worn; isStart prevents that.
    for (const auto& [type, idx] : slots) {
        if (idx != -1) {
            Equip(type, idx, true);
        }
    }
}

void ClothesManager::Update(float /*dt*/) {
    if (developerKeys && engine().input().GetKeyUp("u")) {
        UnlockRandom();
    }
}

View* ClothesManager::ContainerOf(ClothesType type) const {
    switch (type) {
    case ClothesType::Head:
        return views.headContainer;
    case ClothesType::Top:
        return views.topContainer;
    case ClothesType::Bottom:
        return views.bottomContainer;
    }
    return views.headContainer;
}

void ClothesManager::Equip(ClothesType type, int idx, bool isStart) {
    // A saved index the content no longer has (or -1 from a damaged list) equips nothing.
    if (idx < 0 || idx >= static_cast<int>(clothesDatas.size())) {
        return;
    }
    switch (type) {
    case ClothesType::Head:
        Wear(_equippedHead, views.head, views.activeHead, 0, idx, isStart);
        views.profileHead->AddImage().picture =
            clothesDatas[static_cast<std::size_t>(idx)].rewardImg;
        break;
    case ClothesType::Top:
        views.top->Show();
        Wear(_equippedTop, views.top, views.activeTop, 1, idx, isStart);
        break;
    case ClothesType::Bottom:
        views.bottom->Show();
        Wear(_equippedBottom, views.bottom, views.activeBottom, 2, idx, isStart);
        break;
    }
    store.Commit();
}

// The reference still holds the former index on entry, so the former cell must be released before
// the new index is stored. The new cell is not marked here; its own Equip or Prepare does that.
void ClothesManager::Wear(int& equipped, View* worn, View* display, int entry, int idx,
                          bool isStart) {
    // The upper bound matters after a saved index the content lacks: with 40 items and a saved 99,
    // Equip returns early at the start and 99 stays in the member, so the next tap has no former
    // cell to release.
    if (equipped != -1 && !isStart && equipped < static_cast<int>(_clothesItems.size())) {
        _clothesItems[static_cast<std::size_t>(equipped)]->UnEquip();
    }
    const ClothesData& data = clothesDatas[static_cast<std::size_t>(idx)];
    worn->AddImage().picture = data.img;
    display->AddImage().picture = data.rewardImg;
    equipped = idx;
    store.equippedClothes.at(static_cast<std::size_t>(entry)) = idx;
}

// An empty list counts as all unlocked, which keeps the unlocking methods from drawing out of
// nothing.
bool ClothesManager::IsAllUnlocked() const {
    for (const auto& item : _clothesItems) {
        if (!item->isUnlocked()) {
            return false;
        }
    }
    return true;
}

int ClothesManager::DrawLocked() {
    const int count = static_cast<int>(_clothesItems.size());
    // Draws again until it hits a locked cell, so it would not end if every cell were unlocked.
    for (;;) {
        const int i = engine().random().Range(0, count);
        if (!_clothesItems[static_cast<std::size_t>(i)]->isUnlocked()) {
            return i;
        }
    }
}

void ClothesManager::UnlockRandom() {
    if (IsAllUnlocked()) {
        return;
    }
    _clothesItems[static_cast<std::size_t>(DrawLocked())]->Unlock();
}

// Returns the content's own entry, or nullptr when nothing is left to unlock.
const ClothesData* ClothesManager::UnlockRandomClothes() {
    if (IsAllUnlocked()) {
        return nullptr;
    }
    const int i = DrawLocked();
    _clothesItems[static_cast<std::size_t>(i)]->Unlock();
    // Called after Unlock, so the item is already unlocked in the store by then.
    RandomClothesUnlocked(i);
    return &clothesDatas[static_cast<std::size_t>(i)];
}

// Gives the index of an item that is still locked, and leaves it locked. There must be one, so
// IsAllUnlocked has to be false before this call.
int ClothesManager::SelectAnUnlockedClothes() {
    return DrawLocked();
}

void ClothesManager::Unlock(int idx) {
    if (idx < 0 || idx >= static_cast<int>(_clothesItems.size())) {
        return;
    }
    ClothesItem& item = *_clothesItems[static_cast<std::size_t>(idx)];
    // Skipping an unlocked item saves a needless commit.
    if (!item.isUnlocked()) {
        item.Unlock();
    }
}

std::string ClothesManager::GetClothesSprite(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(clothesDatas.size())) {
        return {};
    }
    // This is the picture worn on the avatar, not the rewardImg shown in the cell.
    return clothesDatas[static_cast<std::size_t>(idx)].img;
}

void ClothesManager::ToggleMenu(int idx) {
    CloseAllMenus();
    View* menus[] = {views.headMenu, views.topMenu, views.bottomMenu};
    // Any other index just leaves all three menus closed.
    if (idx >= 0 && idx < 3) {
        menus[idx]->Show();
    }
}

void ClothesManager::CloseAllMenus() {
    views.headMenu->Hide();
    views.topMenu->Hide();
    views.bottomMenu->Hide();
}
