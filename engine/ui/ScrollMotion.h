#pragma once

// How a list moves under a finger and after it, as on a phone, along one axis. Positions are
// the content's offset, 0 at the list's top and `range` at its end; time comes from the
// frame's dt, so the motion is the same in the window, headless and in tests.
//
// - Held: the content follows the finger; past an end it follows ever less (an elastic give
//   of at most MaxOvershoot), and the finger's speed is tracked.
// - Let go: the content coasts at that speed and slows down; past an end, or let go there, a
//   spring brings it back to the end.
// - GlideTo: the content eases to a position, as the same spring does.
class ScrollMotion {
  public:
    static constexpr float MaxOvershoot = 200.0f;
    // Per second, the share of the speed a coast keeps.
    static constexpr float Deceleration = 0.135f;
    // Slower than this, a coast has stopped (and a let-go is no fling).
    static constexpr float MinSpeed = 20.0f;

    void Grab();
    // The finger moved the content by delta; returns where the content is now.
    float Drag(float position, float delta, float range);
    void Release();
    void GlideTo(float target);
    // Stops any motion where the content is.
    void Stop();
    // One frame; returns where the content is now.
    float Advance(float position, float range, float dt);

    bool held() const { return state_ == State::Held; }
    // Coasting, springing back or gliding: the list needs frames.
    bool moving() const { return state_ == State::Coasting || state_ == State::Gliding; }
    float velocity() const { return velocity_; }

  private:
    enum class State { Idle, Held, Coasting, Gliding };

    // One small step of the coast or the spring.
    float Step(float position, float range, float dt);

    State state_ = State::Idle;
    float velocity_ = 0.0f;
    float moved_ = 0.0f; // by the finger since the last frame
    float target_ = 0.0f;
};
