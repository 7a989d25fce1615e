#pragma once

#include <string>
#include <string_view>
#include <utility>

// The device's number format, as far as the screens need it: the decimal separator.
// Read from the environment on first use and kept; tests and platforms may set it.
class NumberFormat {
  public:
    // Inline, with the stored text beside it: every number label asks, every frame.
    static const std::string& DecimalSeparator() { return Current(); }
    static void SetDecimalSeparator(std::string separator) { Current() = std::move(separator); }

    // The separator the environment asks for: the first set of LC_ALL, LC_NUMERIC, LANG.
    static std::string FromEnvironment();
    // The separator of a locale name such as "de_DE.UTF-8"; "." for C, POSIX and the unknown.
    static std::string ForLocale(std::string_view localeName);

  private:
    static std::string& Current() {
        static std::string separator = FromEnvironment();
        return separator;
    }
};
