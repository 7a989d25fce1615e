/*
 * Finds the device's language by cutting a locale name down to its leading letters and looking
 * those up in a small table.
 */
#include "engine/device/DeviceInfo.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#ifndef ERAFORGE_VERSION
// Stands in when the build defines no version.
#define ERAFORGE_VERSION "0.0.0"
#endif

namespace {

std::string LanguageCodeFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first one with a value decides, even if it is
        // "C": the code is then empty and the later variables are not read.
        if (value != nullptr && *value != '\0') {
            return DeviceInfo::LanguageCodeOfLocale(value);
        }
    }
    return {};
}

} // namespace

DeviceInfo::DeviceInfo() : languageCode_(LanguageCodeFromEnvironment()) {}

std::string DeviceInfo::LanguageCodeOfLocale(std::string_view locale) {
    std::string code;
    for (const char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Compared after the cut and the lowering, so "C.UTF-8" counts as "C" too.
    if (code == "c" || code == "posix") {
        return {};
    }
    return code;
}

SystemLanguage DeviceInfo::LanguageOfCode(std::string_view code) {
    static const std::array<std::pair<std::string_view, SystemLanguage>, 8> table{{
        {"en", SystemLanguage::English},
        {"tr", SystemLanguage::Turkish},
        {"de", SystemLanguage::German},
        {"fr", SystemLanguage::French},
        {"es", SystemLanguage::Spanish},
        {"nl", SystemLanguage::Dutch},
        {"it", SystemLanguage::Italian},
        {"pt", SystemLanguage::Portuguese},
    }};
    // The match is exact, so "TR" or a three-letter code gives Unknown.
    for (const auto& [name, language] : table) {
        if (name == code) {
            return language;
        }
    }
    return SystemLanguage::Unknown;
}

const char* DeviceInfo::version() {
    return ERAFORGE_VERSION;
}
