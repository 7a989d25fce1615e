#pragma once

#include "engine/runtime/Component.h"
#include "game/collectibles/ClothesItem.h"
#include "game/content/ClothesData.h"
#include "game/progression/ClothesRewards.h"

#include <memory>
#include <vector>

class FileSystem;
class View;

// The avatar's clothes: one cell per item in the profile's three menus, what is worn on each
// body slot, the avatar's pictures, and the unlocking that chests, the wheel and offers ask
// for. Once a slot has an item it always has one; nothing locks an item again.
class ClothesManager : public Component, public ClothesRewards {
  public:
    struct Deps {
        FileSystem& store;
    };
    struct Views {
        // The cells' parents and the menus holding them, by body slot.
        View* headContainer = nullptr;
        View* topContainer = nullptr;
        View* bottomContainer = nullptr;
        View* headMenu = nullptr;
        View* topMenu = nullptr;
        View* bottomMenu = nullptr;
        // The profile's second picture of the worn head, and the slot displays.
        View* profileHead = nullptr;
        View* activeHead = nullptr;
        View* activeTop = nullptr;
        View* activeBottom = nullptr;
        // The avatar as worn.
        View* head = nullptr;
        View* top = nullptr;
        View* bottom = nullptr;
        // A cell: its button on the root, "background", "icon" and "itemLock" under it.
        View* itemTemplate = nullptr;
    };

    static ClothesManager* instance;

    // clothesDatas must outlive the manager (the content does). With developerKeys, releasing
    // U unlocks a random item.
    ClothesManager(Deps deps, Views views, const std::vector<ClothesData>& clothesDatas,
                   bool developerKeys);
    ~ClothesManager() override;

    void Equip(ClothesType type, int idx, bool isStart);
    void Unlock(int idx) override;
    void UnlockRandom();
    const ClothesData* UnlockRandomClothes() override;
    int SelectAnUnlockedClothes() override;
    bool IsAllUnlocked() const override;
    std::string GetClothesSprite(int idx) const override;
    void ToggleMenu(int idx);
    void CloseAllMenus();

    const std::vector<std::unique_ptr<ClothesItem>>& clothesItems() const { return _clothesItems; }
    int equippedHead() const { return _equippedHead; }
    int equippedTop() const { return _equippedTop; }
    int equippedBottom() const { return _equippedBottom; }

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    View* ContainerOf(ClothesType type) const;
    // A random cell that is still locked; callers make sure there is one.
    int DrawLocked();
    // One body slot: the avatar picture, the slot display, the worn index and its saved entry.
    void Wear(int& equipped, View* worn, View* display, int entry, int idx, bool isStart);

    FileSystem& store;
    Views views;
    const std::vector<ClothesData>& clothesDatas;
    bool developerKeys;
    std::vector<std::unique_ptr<ClothesItem>> _clothesItems;
    int _equippedHead = -1;
    int _equippedTop = -1;
    int _equippedBottom = -1;
};
