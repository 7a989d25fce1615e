/*
 * Answers a press that achieves nothing with a fading shake and a sound, either because the button
 * is locked or because a check made after the press says so.
 */
#include "game/scenes/main/RefusedPress.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/View.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float ShakeSeconds = 0.3f;
constexpr float ShakeDegrees = 7.0f;
constexpr float ShakeSwings = 3.0f;
constexpr const char* RefusedSound = "refused";

} // namespace

void ShowRefusal(Tweens& tweens, SoundPlayer& sounds, View& control) {
    // Around the control's own rest angle, so presses in quick succession never tilt it.
    tweens.Value(&control, 0.0f, 1.0f, ShakeSeconds).OnUpdate([&control](float a) {
        // Three full swings in 0.3 seconds, fading to zero. At a = 1/12 the sine is 1 and the tilt
        // 7 * 11/12, about 6.4; at a = 1 it is exactly 0, so the control ends upright.
        const float swing = std::sin(a * ShakeSwings * 2.0f * std::numbers::pi_v<float>);
        control.rotation = swing * ShakeDegrees * (1.0f - a);
    });
    sounds.Play(RefusedSound);
}

void RefuseWhenLocked(Tweens& tweens, SoundPlayer& sounds, View& button) {
    button.AddButton().AddRefusedListener(
        [&tweens, &sounds, &button] { ShowRefusal(tweens, sounds, button); });
}

void RefuseWhen(Tweens& tweens, SoundPlayer& sounds, View& button, std::function<bool()> refused) {
    // Add this after the listener that does the buying: `refused` has to see the state the press
    // left behind.
    button.AddButton().AddListener([&tweens, &sounds, &button, refused = std::move(refused)] {
        if (refused()) {
            ShowRefusal(tweens, sounds, button);
        }
    });
}
