#pragma once

#include "engine/runtime/Component.h"
#include "game/economy/AgeItem.h"

#include <vector>

class MineItem;
class Scene;
class View;
struct AgeData;
struct AgeItemSettings;

// Makes the age item cards when the main scene starts: one copy of the template per
// definition, placed last under its age's content parent and prepared from the definition.
// The game controller then takes the i-th card under an age's parent as that age's item i, so
// the definitions come by age and then by index.
class AgeManager : public Component {
  public:
    struct Deps {
        // Receives the age item components.
        Scene& scene;
        AgeItem::Deps items;
        // Every mine by index, made but not yet created in the scene: the items' ingredients.
        std::vector<MineItem*> mines;
    };

    // The definitions and settings outlive it.
    AgeManager(Deps deps, View& ageItemTemplate, std::vector<View*> ageContents,
               const std::vector<AgeData>& ageItemData, const AgeItemSettings& settings);

    // By age, then by index within it, as the game controller registers them.
    const std::vector<std::vector<AgeItem*>>& ageItems() const { return _ageItems; }

  protected:
    void Awake() override;

  private:
    AgeItem::Ingredients IngredientsOf(const AgeData& definition) const;

    Deps deps;
    View& ageItemTemplate;
    std::vector<View*> ageContents;
    const std::vector<AgeData>& ageItemData;
    const AgeItemSettings& settings;
    std::vector<std::vector<AgeItem*>> _ageItems;
};
