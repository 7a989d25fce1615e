/*
 * Polynomial pacing curves that do not clamp their input; each gives 0 at t = 0 and 1 at t = 1.
 */
#include "engine/tween/Easing.h"

float EaseLinear(float t) {
    return t;
}

float EaseInQuad(float t) {
    return t * t;
}

float EaseOutQuad(float t) {
    return t * (2.0f - t);
}

float EaseInOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

// Peaks at about 1.1 near t = 0.58.
float EaseOutBack(float t) {
    constexpr float overshoot = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + u * u * ((overshoot + 1.0f) * u + overshoot);
}
