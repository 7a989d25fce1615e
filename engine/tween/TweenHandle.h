#pragma once

#include "engine/tween/Easing.h"

#include <functional>

class Tweens;

// The caller's grip on a tween it started: set its pace, delay and callbacks right after
// starting it, and keep its id to kill it later. Setters on a tween that has already ended do
// nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(Tweens* tweens, int id) : tweens_(tweens), id_(id) {}

    int id() const { return id_; }

    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // Value tweens pass the value; the others pass the eased share of the way (0..1).
    TweenHandle& OnUpdate(std::function<void(float)> callback);
    TweenHandle& OnComplete(std::function<void()> callback);

  private:
    Tweens* tweens_ = nullptr;
    int id_ = 0;
};
