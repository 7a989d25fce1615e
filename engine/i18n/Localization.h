#pragma once

#include "engine/runtime/Event.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The fixed texts of the screens in every language: one table of key -> text per language,
// and the language now shown. Views look their texts up by key; a key the current language
// lacks falls back to the first language added, then to the key itself.
class Localization {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Adds to (or replaces entries of) the table of a language, e.g. "English", "Turkish".
    void AddTable(const std::string& language, const Table& entries);
    const std::vector<std::string>& languages() const { return languages_; }

    // Unknown languages are taken as they are; lookups then fall back.
    void SetLanguage(const std::string& language);
    const std::string& language() const { return current_; }
    // Position of the current language in languages(), -1 when it has no table.
    int languageIndex() const;

    std::string Get(std::string_view key) const;

    // Called after every SetLanguage that changed the language.
    Event<Localization> onLanguageChanged;

  private:
    const std::string* Lookup(const std::string& language, std::string_view key) const;

    std::vector<std::string> languages_;
    std::map<std::string, Table, std::less<>> tables_;
    std::string current_;
};
