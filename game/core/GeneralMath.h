#pragma once

// The big number of the economy: a double mantissa on a ladder of decimal exponent rungs.
struct GeneralMath {
    double value = 0.0;
    int exponent = 0;

    GeneralMath() = default;
    GeneralMath(double v, int e) : value(v), exponent(e) {}
};
