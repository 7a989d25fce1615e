#pragma once

#include "engine/device/SystemLanguage.h"

#include <string>
#include <string_view>
#include <utility>

// What the device says about itself: its language and the app's version.
class DeviceInfo {
  public:
    // From the environment: the first set of LC_ALL, LC_MESSAGES and LANG.
    DeviceInfo();
    explicit DeviceInfo(std::string languageCode) : languageCode_(std::move(languageCode)) {}

    // ISO 639-1 code in lower case ("tr"); empty when the device names none (C, POSIX).
    const std::string& languageCode() const { return languageCode_; }
    SystemLanguage language() const { return LanguageOfCode(languageCode_); }
    void SetLanguageCode(std::string code) { languageCode_ = std::move(code); }

    // "tr_TR.UTF-8" -> "tr"; "C", "POSIX" and "" -> "".
    static std::string LanguageCodeOfLocale(std::string_view locale);
    static SystemLanguage LanguageOfCode(std::string_view code);
    // The build's version string.
    static const char* version();

  private:
    std::string languageCode_;
};
