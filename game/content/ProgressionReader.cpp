/*
 * Turns a content folder's progression file into missions, an indicator count, tutorial overlays
 * and hints. Read parses the file once and walks its sections in order, passing entries to
 * ReadMission and ReadOverlay and appending the results to the content. Missions keep raw pointers
 * to elements of mines and ageItemData, so both lists must be filled beforehand and their elements
 * must not move afterwards. Rules that span entries are left to ProgressionChecks.
 */
#include "game/content/ProgressionReader.h"

#include <array>
#include <filesystem>
#include <utility>

namespace {

// Words are matched exactly, case included. A new type needs a row here, a place in the two tests
// below and a mention in ReadMission's message.
constexpr std::array<std::pair<const char*, MissionType>, 4> TypeNames = {{
    {"AgeProduct", MissionType::AgeProduct},
    {"AgeLevel", MissionType::AgeLevel},
    {"MineProduct", MissionType::MineProduct},
    {"MineLevel", MissionType::MineLevel},
}};

bool IsMineType(MissionType type) {
    return type == MissionType::MineProduct || type == MissionType::MineLevel;
}

bool IsLevelType(MissionType type) {
    return type == MissionType::MineLevel || type == MissionType::AgeLevel;
}

} // namespace

// Appends without clearing, so a second call would double the lists, and a throw midway leaves the
// entries read so far in place.
void ProgressionReader::Read(const std::string& folder, Content& content) {
    const std::string shown = ContentReader::ShownName(folder, FileName);
    // The readers point into this parsed tree, so it must stay alive until the last section is
    // read.
    const nlohmann::json json =
        ContentReader::ParseFile(std::filesystem::path(folder) / FileName, shown);
    const ContentReader file(json, shown, "");
    const ProgressionReader reader(content);
    for (const ContentReader& level : file.Objects("missions")) {
        Missions missions;
        for (const ContentReader& entry : level.Objects("datas")) {
            missions.datas.push_back(reader.ReadMission(entry));
        }
        content.missions.push_back(std::move(missions));
    }
    content.indicatorCount = file.Int("indicators");
    for (const ContentReader& entry : file.Objects("tutorial")) {
        content.tutorial.push_back(ReadOverlay(entry));
    }
    if (file.Has("hints")) {
        for (const ContentReader& entry : file.Objects("hints")) {
            content.hints.push_back({entry.String("id"), entry.String("text")});
        }
    }
}

MissionData ProgressionReader::ReadMission(const ContentReader& entry) const {
    MissionData mission;
    mission.index = entry.Int("index");
    mission.reward = entry.Int("reward");
    const std::string type = entry.String("type");
    // Needed because mission.type starts as MineLevel: without the flag a misspelt type would pass
    // as that.
    bool known = false;
    for (const auto& [name, value] : TypeNames) {
        if (type == name) {
            mission.type = value;
            known = true;
        }
    }
    if (!known) {
        entry.Fail(entry.Entry("type"),
                   "is \"" + type + "\", not AgeProduct, AgeLevel, MineProduct or MineLevel");
    }
    if (IsMineType(mission.type)) {
        const int mine = entry.Int("mine");
        // The number is a position in mines: with 12 mines, 0 to 11 pass. The test comes before
        // the cast, which would turn -1 into a huge index.
        if (mine < 0 || mine >= static_cast<int>(content.mines.size())) {
            entry.Fail(entry.Entry("mine"), "is " + std::to_string(mine) + ", which is no mine");
        }
        mission.mineMission = &content.mines[static_cast<std::size_t>(mine)];
    } else {
        const int age = entry.Int("age");
        const int index = entry.Int("item");
        // Age items are found by their age and index pair, not by position. The loop variable must
        // stay a reference, since its address is kept; if two items share a pair, the last wins.
        for (const AgeData& item : content.ageItemData) {
            if (item.age == age && item.index == index) {
                mission.ageMission = &item;
            }
        }
        if (mission.ageMission == nullptr) {
            entry.Fail(entry.Entry("item"), "is age " + std::to_string(age) + " item " +
                                                std::to_string(index) + ", which is no age item");
        }
    }
    if (IsLevelType(mission.type)) {
        mission.targetLevel = entry.Int("targetLevel");
        if (mission.targetLevel < 1) {
            entry.Fail(entry.Entry("targetLevel"), "is not at least 1");
        }
    } else {
        const float target = entry.Float("target");
        // The negated test rejects NaN as well as zero and negatives.
        if (!(target > 0.0f)) {
            entry.Fail(entry.Entry("target"), "is not positive");
        }
        mission.target = GeneralMath::DoubleToGM(static_cast<double>(target));
    }
    if (mission.reward < 0) {
        entry.Fail(entry.Entry("reward"), "is negative");
    }
    return mission;
}

// Only the text is required; absent fields become empty or false.
TutorialOverlay ProgressionReader::ReadOverlay(const ContentReader& entry) {
    TutorialOverlay overlay;
    overlay.text = entry.String("text");
    overlay.target = entry.String("target", "");
    overlay.fallback = entry.String("fallback", "");
    overlay.hasContinue = entry.Bool("continue", false);
    overlay.waitText = entry.String("waitText", "");
    overlay.have = entry.String("have", "");
    overlay.price = entry.String("price", "");
    return overlay;
}
