/*
 * Builds the age item cards in two passes. The first copies the template under the definition's
 * age parent, adds an item component on the copy and files it by age; the second hands each item
 * pointers to the mines and age items it consumes. An item's position in its age's list serves as
 * its index when ingredients are looked up.
 */
#include "game/economy/AgeManager.h"

#include "engine/runtime/Scene.h"
#include "engine/ui/View.h"
#include "game/content/AgeData.h"
#include "game/content/MineData.h"

#include <cstddef>
#include <utility>

AgeManager::AgeManager(Deps deps, View& ageItemTemplate, std::vector<View*> ageContents,
                       const std::vector<AgeData>& ageItemData, const AgeItemSettings& settings)
    : deps(std::move(deps)), ageItemTemplate(ageItemTemplate), ageContents(std::move(ageContents)),
      ageItemData(ageItemData), settings(settings) {}

void AgeManager::Awake() {
    // One list per content parent, so an age without definitions still has an empty one.
    _ageItems.assign(ageContents.size(), {});
    std::vector<AgeItem*> made;
    for (const AgeData& definition : ageItemData) {
        const auto age = static_cast<std::size_t>(definition.age);
        View& card = Instantiate(ageItemTemplate, *ageContents[age]);
        AgeItem& item = deps.scene.Add<AgeItem>(deps.items, settings, AgeItem::Views::Of(card));
        _ageItems[age].push_back(&item);
        made.push_back(&item);
    }
    // Once every item exists, so an ingredient may be any of them.
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i]->Prepare(ageItemData[i], IngredientsOf(ageItemData[i]));
    }
}

AgeItem::Ingredients AgeManager::IngredientsOf(const AgeData& definition) const {
    AgeItem::Ingredients ingredients;
    for (const MineData* mine : definition.mines) {
        ingredients.mines.push_back(deps.mines.at(static_cast<std::size_t>(mine->index)));
    }
    for (const AgeData* item : definition.ages) {
        // An address with no item behind it throws here.
        ingredients.ages.push_back(_ageItems.at(static_cast<std::size_t>(item->age))
                                       .at(static_cast<std::size_t>(item->index)));
    }
    return ingredients;
}
