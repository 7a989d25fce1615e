/*
 * Validates the missions, indicator count, tutorial and hints of a filled Content, stopping at the
 * first broken rule. Check builds a short-lived object that refers to the content and knows the
 * file's shown name, then runs four checks in turn; each returns silently or ends in Fail, which
 * throws. The content is only read, so its screen texts must be loaded before Check runs.
 */
#include "game/content/ProgressionChecks.h"

#include "game/content/ContentError.h"
#include "game/content/ContentReader.h"
#include "game/content/ProgressionReader.h"

#include <algorithm>

void ProgressionChecks::Check(const Content& content) {
    const ProgressionChecks checks(content);
    checks.CheckMissionIndexes();
    checks.CheckIndicators();
    checks.CheckTutorial();
    checks.CheckHints();
}

ProgressionChecks::ProgressionChecks(const Content& content)
    : content(content),
      file(ContentReader::ShownName(content.folder, ProgressionReader::FileName)) {}

void ProgressionChecks::Fail(const std::string& entry, const std::string& rule) const {
    throw ContentError(file + ": " + entry + " " + rule);
}

// Gaps, duplicates and swaps all show up as an index that differs from its position. A third
// mission of level 0 with index 3 gives "missions[0].datas[2].index is 3, not its position 2".
void ProgressionChecks::CheckMissionIndexes() const {
    for (std::size_t level = 0; level < content.missions.size(); ++level) {
        const std::vector<MissionData>& datas = content.missions[level].datas;
        for (std::size_t i = 0; i < datas.size(); ++i) {
            if (datas[i].index != static_cast<int>(i)) {
                Fail("missions[" + std::to_string(level) + "].datas[" + std::to_string(i) +
                         "].index",
                     "is " + std::to_string(datas[i].index) + ", not its position " +
                         std::to_string(i));
            }
        }
    }
}

void ProgressionChecks::CheckIndicators() const {
    std::size_t longest = 0;
    for (const Missions& level : content.missions) {
        longest = std::max(longest, level.datas.size());
    }
    // The size is cast to int, not the count to unsigned, so a negative count fails instead of
    // wrapping to a huge one. With no missions longest is 0 and a count of 0 passes.
    if (content.indicatorCount < static_cast<int>(longest)) {
        Fail("indicators", "is " + std::to_string(content.indicatorCount) +
                               ", fewer than the longest level's " + std::to_string(longest) +
                               " missions");
    }
}

// Searches the tables directly because ScreenTexts::Get returns the key on a miss, which would
// hide the gap. The message needs languages to run parallel to tables.
void ProgressionChecks::CheckTranslated(const std::string& where, const std::string& key) const {
    for (std::size_t language = 0; language < content.texts.tables.size(); ++language) {
        if (content.texts.tables[language].count(key) == 0) {
            Fail(where, "\"" + key + "\" has no text in texts/" +
                            content.texts.languages[language] + ".json");
        }
    }
}

void ProgressionChecks::CheckHints() const {
    // The saves keep which were shown as the bits of one int.
    constexpr std::size_t MostHints = 31;
    if (content.hints.size() > MostHints) {
        Fail("hints", "has " + std::to_string(content.hints.size()) + " hints, more than the " +
                          std::to_string(MostHints) + " the saves keep");
    }
    for (std::size_t i = 0; i < content.hints.size(); ++i) {
        const HintData& hint = content.hints[i];
        const std::string where = "hints[" + std::to_string(i) + "]";
        CheckTranslated(where + ".text", hint.text);
        // Comparing with earlier hints only makes the later duplicate the one reported: ids shared
        // by hints 1 and 4 fail at hints[4].id.
        for (std::size_t j = 0; j < i; ++j) {
            if (content.hints[j].id == hint.id) {
                Fail(where + ".id", "\"" + hint.id + "\" is given twice");
            }
        }
    }
}

void ProgressionChecks::CheckTutorial() const {
    if (content.tutorial.size() < static_cast<std::size_t>(MinOverlays)) {
        Fail("tutorial", "has " + std::to_string(content.tutorial.size()) +
                             " overlays, fewer than the " + std::to_string(MinOverlays) +
                             " steps it shows");
    }
    for (std::size_t i = 0; i < content.tutorial.size(); ++i) {
        const TutorialOverlay& overlay = content.tutorial[i];
        const std::string where = "tutorial[" + std::to_string(i) + "]";
        CheckTranslated(where + ".text", overlay.text);
        // An overlay without a waitText may leave have and price empty; with one, both are
        // required.
        if (!overlay.waitText.empty()) {
            CheckTranslated(where + ".waitText", overlay.waitText);
            if (overlay.have.empty() || overlay.price.empty()) {
                Fail(where, "has a waitText but not both the have and price it shows");
            }
        }
    }
}
