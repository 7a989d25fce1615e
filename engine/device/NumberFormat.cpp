#include "engine/device/NumberFormat.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

// Languages whose numbers are written with a decimal comma. A table, because the machine
// may have no locales generated to ask.
constexpr std::string_view CommaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et",  "eu",
    "fi", "fo", "fr", "fy", "gl", "hr", "hu", "id", "is", "it", "ka", "kk",  "ky",
    "lb", "lt", "lv", "mk", "mn", "nb", "nl", "nn", "no", "oc", "pl", "pt",  "ro",
    "ru", "sk", "sl", "sq", "sr", "sv", "tg", "tr", "tt", "uk", "vi", "ast",
};

// Regions that write a point although their language mostly writes a comma, and back.
constexpr std::pair<std::string_view, std::string_view> RegionExceptions[] = {
    {"az_IR", "."}, {"de_CH", "."}, {"de_LI", "."}, {"fr_CH", "."}, {"it_CH", "."},
    {"es_DO", "."}, {"es_GT", "."}, {"es_HN", "."}, {"es_MX", "."}, {"es_NI", "."},
    {"es_PA", "."}, {"es_PR", "."}, {"es_SV", "."}, {"es_US", "."}, {"en_DK", ","},
};

// "de_DE.UTF-8@euro" -> "de_DE": language and region, without codeset or modifier.
std::string_view LanguageAndRegion(std::string_view localeName) {
    return localeName.substr(0, localeName.find_first_of(".@"));
}

} // namespace

std::string NumberFormat::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return ForLocale(value);
        }
    }
    return ".";
}

std::string NumberFormat::ForLocale(std::string_view localeName) {
    const std::string_view languageAndRegion = LanguageAndRegion(localeName);
    for (const auto& [region, separator] : RegionExceptions) {
        if (languageAndRegion == region) {
            return std::string(separator);
        }
    }
    const std::string_view language = languageAndRegion.substr(0, languageAndRegion.find('_'));
    const bool comma = std::find(std::begin(CommaLanguages), std::end(CommaLanguages), language) !=
                       std::end(CommaLanguages);
    return comma ? "," : ".";
}
