#include "game/progression/MissionWords.h"

#include "game/content/ContentLoader.h"
#include "game/content/PickLanguage.h"

#include <gtest/gtest.h>

namespace {

const Content& Shipped() {
    static const Content content = ContentLoader::Load(ERAFORGE_SOURCE_DIR "/content");
    return content;
}

// A translation that lost or misspelt a blank would show its braces to the player.
TEST(MissionWords, EveryShippedMissionReadsWholeInEveryLanguage) {
    const Content& content = Shipped();
    for (int language = 0; language < content.texts.languageCount(); ++language) {
        for (const Missions& level : content.missions) {
            for (const MissionData& mission : level.datas) {
                const std::string words = MissionWords::Of(mission, content.texts, language);
                SCOPED_TRACE(content.texts.languages[static_cast<std::size_t>(language)] + ": " +
                             words);
                EXPECT_EQ(words.find('{'), std::string::npos);
                // A mine's product names what it makes, every other mission its producer.
                const std::vector<std::string>& name =
                    mission.type == MissionType::MineProduct ? mission.mineMission->product
                    : mission.mineMission != nullptr         ? mission.mineMission->topText
                                                             : mission.ageMission->topText;
                EXPECT_NE(words.find(PickLanguage(name, language)), std::string::npos);
            }
        }
    }
}

} // namespace
