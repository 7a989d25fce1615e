/*
 * Looks up screen texts by language and key and fills their blanks, falling back to another string
 * when a lookup misses.
 */
#include "game/content/ScreenTexts.h"

// Changes its own copy: with "{n}" and "5", "{n} of {n}" becomes "5 of {n}".
std::string ScreenTexts::Fill(std::string text, const std::string& blank,
                              const std::string& value) {
    const std::size_t at = text.find(blank);
    if (at != std::string::npos) {
        text.replace(at, blank.size(), value);
    }
    return text;
}

// A miss returns the key argument itself, so do not keep the result of a temporary key.
const std::string& ScreenTexts::Get(int language, const std::string& key) const {
    if (language < 0 || language >= static_cast<int>(tables.size())) {
        return key;
    }
    const auto& table = tables[static_cast<std::size_t>(language)];
    const auto found = table.find(key);
    return found == table.end() ? key : found->second;
}

const std::string& ScreenTexts::LocalizationLanguage(int language) const {
    static const std::string none;
    if (language > 0 && language < static_cast<int>(localizations.size()) &&
        !localizations[static_cast<std::size_t>(language)].empty()) {
        return localizations[static_cast<std::size_t>(language)];
    }
    return localizations.empty() ? none : localizations.front();
}
