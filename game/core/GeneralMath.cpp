#include "game/core/GeneralMath.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The shortest of the usual precisions that reads back as the very same double.
std::string ExactText(double number) {
    char text[32];
    for (int precision = 15; precision < 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, number);
        if (std::strtod(text, nullptr) == number) {
            return text;
        }
    }
    std::snprintf(text, sizeof text, "%.17g", number);
    return text;
}

} // namespace

std::string GeneralMath::ToString() const {
    return "\nValue: " + ExactText(value) + " Exponent: " + std::to_string(exponent);
}
