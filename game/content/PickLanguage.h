#pragma once

#include <string>
#include <vector>

// The entry of a per-language text of the content for the language index lang; the first
// entry when the content has none for it, so a saved index from elsewhere never reads past the
// texts.
inline const std::string& PickLanguage(const std::vector<std::string>& texts, int lang) {
    static const std::string none;
    if (lang >= 0 && lang < static_cast<int>(texts.size())) {
        return texts[static_cast<std::size_t>(lang)];
    }
    return texts.empty() ? none : texts.front();
}
