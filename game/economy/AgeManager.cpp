#include "game/economy/AgeManager.h"

#include "engine/runtime/Scene.h"
#include "engine/ui/View.h"
#include "game/content/AgeData.h"
#include "game/economy/AgeItem.h"

#include <cstddef>
#include <utility>

AgeManager::AgeManager(Scene& scene, View& ageItemTemplate, std::vector<View*> ageContents,
                       const std::vector<AgeData>& ageItemData, const AgeItemSettings& settings)
    : scene(scene), ageItemTemplate(ageItemTemplate), ageContents(std::move(ageContents)),
      ageItemData(ageItemData), settings(settings) {}

void AgeManager::Awake() {
    _ageItems.assign(ageContents.size(), {});
    for (const AgeData& definition : ageItemData) {
        const auto age = static_cast<std::size_t>(definition.age);
        View& card = Instantiate(ageItemTemplate, *ageContents[age]);
        AgeItem& item = scene.Add<AgeItem>(settings, AgeItem::Views::Of(card));
        item.Prepare(definition);
        _ageItems[age].push_back(&item);
    }
}
