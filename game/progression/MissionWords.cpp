/*
 * Picks one of three sentence templates for a mission and fills its blanks with the localised
 * name, target level, shortened amount and, for mines, product.
 */
#include "game/progression/MissionWords.h"

#include "game/content/PickLanguage.h"
#include "game/content/ScreenTexts.h"
#include "game/core/Utilities.h"

std::string MissionWords::Of(const MissionData& mission, const ScreenTexts& texts, int language) {
    // A mission without a mineMission must carry an ageMission, since the name is read through it
    // unchecked.
    const bool isMine = mission.mineMission != nullptr;
    const std::string& name =
        PickLanguage(isMine ? mission.mineMission->topText : mission.ageMission->topText, language);
    const bool isLevel =
        mission.type == MissionType::AgeLevel || mission.type == MissionType::MineLevel;
    // The level test comes first, so mine and age level missions share one sentence.
    const char* key = isLevel ? LevelKey : isMine ? MineProductKey : AgeProductKey;
    std::string text = ScreenTexts::Fill(texts.Get(language, key), "{name}", name);
    text = ScreenTexts::Fill(text, "{level}", std::to_string(mission.targetLevel));
    text = ScreenTexts::Fill(text, "{amount}", Utilities::AbbreviateCount(mission.target));
    if (isMine) {
        text = ScreenTexts::Fill(text, "{product}",
                                 PickLanguage(mission.mineMission->product, language));
    }
    return text;
}
