#pragma once

#include "game/content/Content.h"
#include "game/content/ContentReader.h"

#include <string>

// Reads progression.json of a content folder into content read so far (its mines and age items
// must be there: missions point at them): the missions of each prestige level, the indicator
// count, the tutorial's overlays and the one-time hints. Throws a ContentError naming the file,
// entry and rule.
class ProgressionReader {
  public:
    static constexpr const char* FileName = "progression.json";

    static void Read(const std::string& folder, Content& content);

  private:
    ProgressionReader(Content& content) : content(content) {}

    MissionData ReadMission(const ContentReader& entry) const;
    static TutorialOverlay ReadOverlay(const ContentReader& entry);

    Content& content;
};
