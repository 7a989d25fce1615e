#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace {

// The spring of the ends and of a glide, critically damped: it settles without bouncing, most
// of the way in about a third of a second.
constexpr float Stiffness = 150.0f;
const float Damping = 2.0f * std::sqrt(Stiffness);
// How fast the tracked speed follows the finger's: a finger held still for a tenth of a second
// before it lifts flings nothing.
constexpr float SpeedFollowRate = 20.0f;
// Steps of the integration, whatever the frame's length.
constexpr float MaxStep = 1.0f / 120.0f;
// Closer than this to where a spring pulls, and slower than MinSpeed, the content is there.
constexpr float SettleDistance = 0.5f;

// How far past an end, 0 inside.
float Overshoot(float position, float range) {
    return position < 0.0f ? -position : position > range ? position - range : 0.0f;
}

} // namespace

void ScrollMotion::Grab() {
    state_ = State::Held;
    velocity_ = 0.0f;
    moved_ = 0.0f;
}

float ScrollMotion::Drag(float position, float delta, float range) {
    float next = position + delta;
    const float over = Overshoot(next, range);
    if (over > Overshoot(position, range)) {
        // The way beyond the end follows the finger ever less: the overshoot O grows as
        // dO = (1 - O / Max) dx / 2, which never reaches Max.
        const float end = next < 0.0f ? 0.0f : range;
        const float before = Overshoot(position, range);
        const float beyond = over - before;
        const float give =
            MaxOvershoot - (MaxOvershoot - before) * std::exp(-0.5f * beyond / MaxOvershoot);
        next = next < 0.0f ? end - give : end + give;
    }
    moved_ += next - position;
    return next;
}

void ScrollMotion::Release() {
    if (state_ == State::Held) {
        state_ = State::Coasting;
    }
}

void ScrollMotion::GlideTo(float target) {
    state_ = State::Gliding;
    target_ = target;
    velocity_ = 0.0f;
}

void ScrollMotion::Stop() {
    state_ = State::Idle;
    velocity_ = 0.0f;
    moved_ = 0.0f;
}

float ScrollMotion::Advance(float position, float range, float dt) {
    if (dt <= 0.0f) {
        return position;
    }
    if (state_ == State::Held) {
        const float speed = moved_ / dt;
        velocity_ += (speed - velocity_) * std::min(1.0f, dt * SpeedFollowRate);
        moved_ = 0.0f;
        return position;
    }
    for (float left = dt; left > 0.0f && moving(); left -= MaxStep) {
        position = Step(position, range, std::min(left, MaxStep));
    }
    return position;
}

float ScrollMotion::Step(float position, float range, float dt) {
    const bool gliding = state_ == State::Gliding;
    if (!gliding && Overshoot(position, range) == 0.0f) {
        velocity_ *= std::pow(Deceleration, dt);
        if (std::fabs(velocity_) < MinSpeed) {
            Stop();
            return position;
        }
        return position + velocity_ * dt;
    }
    const float anchor = std::clamp(gliding ? target_ : position, 0.0f, range);
    const float pull = -Stiffness * (position - anchor) - Damping * velocity_;
    velocity_ += pull * dt;
    float next = position + velocity_ * dt;
    const bool crossed = (position - anchor) * (next - anchor) < 0.0f;
    if (!gliding) {
        next = std::clamp(next, -MaxOvershoot, range + MaxOvershoot);
    }
    if (crossed || (std::fabs(next - anchor) < SettleDistance && std::fabs(velocity_) < MinSpeed)) {
        Stop();
        return anchor;
    }
    return next;
}
