#pragma once

#include "game/content/Content.h"

#include <string>

// The rules of progression.json that the missions and the tutorial rely on without checking:
// each mission's index is its position, there is an indicator for every mission of the longest
// level, and there are the ten overlays the tutorial's steps show, each with its text in every
// language. Throws a ContentError naming the file, the entry and the rule.
class ProgressionChecks {
  public:
    // The tutorial's steps 0 to 9 each show their overlay.
    static constexpr int MinOverlays = 10;

    static void Check(const Content& content);

  private:
    explicit ProgressionChecks(const Content& content);

    [[noreturn]] void Fail(const std::string& entry, const std::string& rule) const;
    void CheckMissionIndexes() const;
    void CheckIndicators() const;
    void CheckTutorial() const;
    void CheckHints() const;
    // key, a screen text, has a text in every language.
    void CheckTranslated(const std::string& where, const std::string& key) const;

    const Content& content;
    std::string file;
};
