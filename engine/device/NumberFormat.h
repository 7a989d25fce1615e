#pragma once

#include <string>
#include <string_view>

// The device's number format, as far as the screens need it: the decimal separator.
// Read from the environment on first use and kept; tests and platforms may set it.
class NumberFormat {
  public:
    static const std::string& DecimalSeparator();
    static void SetDecimalSeparator(std::string separator);

    // The separator the environment asks for: the first set of LC_ALL, LC_NUMERIC, LANG.
    static std::string FromEnvironment();
    // The separator of a locale name such as "de_DE.UTF-8"; "." for C, POSIX and the unknown.
    static std::string ForLocale(std::string_view localeName);

  private:
    static std::string& Current();
};
