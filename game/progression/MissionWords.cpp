#include "game/progression/MissionWords.h"

#include "game/content/PickLanguage.h"
#include "game/content/ScreenTexts.h"
#include "game/core/Utilities.h"

namespace {

void Fill(std::string& text, const std::string& blank, const std::string& value) {
    const std::size_t at = text.find(blank);
    if (at != std::string::npos) {
        text.replace(at, blank.size(), value);
    }
}

} // namespace

std::string MissionWords::Of(const MissionData& mission, const ScreenTexts& texts, int language) {
    const bool isMine = mission.mineMission != nullptr;
    const std::string& name =
        PickLanguage(isMine ? mission.mineMission->topText : mission.ageMission->topText, language);
    const bool isLevel =
        mission.type == MissionType::AgeLevel || mission.type == MissionType::MineLevel;
    const char* key = isLevel ? LevelKey : isMine ? MineProductKey : AgeProductKey;
    std::string text = texts.Get(language, key);
    Fill(text, "{name}", name);
    Fill(text, "{level}", std::to_string(mission.targetLevel));
    Fill(text, "{amount}", Utilities::AbbreviateCount(mission.target));
    if (isMine) {
        Fill(text, "{product}", PickLanguage(mission.mineMission->product, language));
    }
    return text;
}
