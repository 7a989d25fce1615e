#include "game/content/ScreenTexts.h"

const std::string& ScreenTexts::Get(int language, const std::string& key) const {
    if (language < 0 || language >= static_cast<int>(tables.size())) {
        return key;
    }
    const auto& table = tables[static_cast<std::size_t>(language)];
    const auto found = table.find(key);
    return found == table.end() ? key : found->second;
}
