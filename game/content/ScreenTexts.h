#pragma once

#include <map>
#include <string>
#include <vector>

// The game's languages and the fixed texts of the screens, one table per language index;
// keyed by the English text. The content is the one list of languages: game.json names them
// in index order, each texts file gives its own name and its localisation language.
class ScreenTexts {
  public:
    // By language index: the file stem of the table under texts/, which is also the language's
    // two-letter code; its name in itself, shown on its button; the localisation language of
    // its fixed texts, empty where it has none.
    std::vector<std::string> languages;
    std::vector<std::string> names;
    std::vector<std::string> localizations;
    std::vector<std::map<std::string, std::string>> tables;

    int languageCount() const { return static_cast<int>(languages.size()); }
    // The first language's for any index without a localisation language of its own.
    const std::string& LocalizationLanguage(int language) const;

    // The key itself when the language or the key is unknown, so a screen never goes blank.
    const std::string& Get(int language, const std::string& key) const;
    // The text with its first `blank` ("{name}") replaced by value.
    static std::string Fill(std::string text, const std::string& blank, const std::string& value);
};
