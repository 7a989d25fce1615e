#pragma once

// Paces for tweens: each maps the share of time gone (0..1) to the share of the way gone.
using Ease = float (*)(float t);

float EaseLinear(float t);
float EaseInQuad(float t);
float EaseOutQuad(float t);
float EaseInOutQuad(float t);
// Overshoots the end a little, then settles on it.
float EaseOutBack(float t);
