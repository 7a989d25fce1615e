#pragma once

#include <map>
#include <string>
#include <vector>

// The fixed texts of the screens, one table per language index; keyed by the English text.
class ScreenTexts {
  public:
    // English, Turkish, German, French, Spanish, Dutch, Italian, Portuguese.
    static constexpr int LanguageCount = 8;

    // File stem of each language's table under texts/, by language index.
    std::vector<std::string> languages;
    std::vector<std::map<std::string, std::string>> tables;

    // The key itself when the language or the key is unknown, so a screen never goes blank.
    const std::string& Get(int language, const std::string& key) const;
};
