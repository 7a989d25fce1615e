#pragma once

#include "game/content/Content.h"

#include <set>
#include <string>
#include <vector>

// The rules the game relies on without checking them itself: positions equal indexes, lists
// parallel to what they describe, one text per language, every named sound and picture present.
// The first rule broken throws a ContentError naming the file, the entry and the rule.
class ContentChecks {
  public:
    // Sounds the game plays by name, beside those the content names.
    static const std::vector<std::string> codeSounds;
    // Picture roles the screens draw (Content::ScreenPicture), beside the content's own names.
    static const std::vector<std::string> screenRoles;

    static void Check(const Content& content);
    // Items listed age by age, each index its position: ingredients are found by age and index,
    // so this holds before they are resolved.
    static void CheckItemPositions(const Content& content);

    explicit ContentChecks(const Content& content);

    // For the checks of each section: a fault names game.json, the entry and the rule.
    [[noreturn]] void Fail(const std::string& entry, const std::string& rule) const;
    void LanguageTexts(const std::string& entry, const std::vector<std::string>& texts) const;
    void SoundName(const std::string& entry, const std::string& name) const;
    void Picture(const std::string& entry, const std::string& name) const;
    static std::string Item(const std::string& entry, std::size_t i);

  private:
    void CheckEconomyLists() const;
    void CheckMines() const;
    void CheckMine(std::size_t i) const;
    void CheckLevelUpMultipliers(const std::string& entry, const std::vector<int>& levels) const;
    void CheckAgeItemPositions() const;
    void CheckAgeItems() const;
    void CheckAgeItem(std::size_t i) const;
    void CheckAgeUnlockers() const;
    void CheckAgeArrays() const;
    void CheckBoosts() const;
    void CheckDiamond() const;
    void CheckSounds() const;
    void CheckAdverts() const;
    void CheckOffers() const;
    void CheckOffer(std::size_t i) const;
    void CheckCounts() const;
    void CheckTexts() const;

    void SoundNames(const std::string& entry, const std::vector<std::string>& names) const;
    void Positive(const std::string& entry, float value) const;
    // A cost or a production: finite (a number too large for a float reads as infinite, and
    // would show as "inf") and not negative.
    void Amount(const std::string& entry, float value) const;
    // Every start writes lists of these sizes; far more would slow the start and make files
    // that the save reader, bounded for hostile files, refuses.
    static constexpr int MaxStoreCount = 1000;

    const Content& content;
    std::string gameFile;
};
