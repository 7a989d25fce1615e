/*
 * Keeps one text table per language and a separate list of languages in the order they were added.
 * That list decides both the index reported to callers and the language Get falls back to.
 */
#include "engine/i18n/Localization.h"

#include <algorithm>

void Localization::AddTable(const std::string& language, const Table& entries) {
    if (std::find(languages_.begin(), languages_.end(), language) == languages_.end()) {
        languages_.push_back(language);
    }
    // Merges into what is there: a second call for "English" overwrites equal keys, keeps the
    // others and leaves the language's position alone.
    Table& table = tables_[language];
    for (const auto& [key, text] : entries) {
        table[key] = text;
    }
    // The first table makes its language current without telling listeners; a name set earlier by
    // SetLanguage stays.
    if (current_.empty()) {
        current_ = language;
    }
}

void Localization::SetLanguage(const std::string& language) {
    if (language == current_) {
        return;
    }
    current_ = language;
    onLanguageChanged.Invoke();
}

int Localization::languageIndex() const {
    const auto it = std::find(languages_.begin(), languages_.end(), current_);
    return it != languages_.end() ? static_cast<int>(it - languages_.begin()) : -1;
}

const std::string* Localization::Lookup(const std::string& language, std::string_view key) const {
    const auto table = tables_.find(language);
    if (table == tables_.end()) {
        return nullptr;
    }
    const auto entry = table->second.find(key);
    return entry != table->second.end() ? &entry->second : nullptr;
}

std::string Localization::Get(std::string_view key) const {
    if (const std::string* text = Lookup(current_, key)) {
        return *text;
    }
    if (!languages_.empty()) {
        if (const std::string* text = Lookup(languages_.front(), key)) {
            return *text;
        }
    }
    return std::string(key);
}
