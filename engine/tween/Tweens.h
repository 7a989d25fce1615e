#pragma once

#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Vec2.h"

#include <functional>
#include <memory>
#include <vector>

class View;

// Running tweens. Each animates one thing over a duration after an optional delay, linear
// unless told otherwise. A tween that moves a view takes its start value from the view when
// its delay ends. The engine advances all of them once per frame, after the Updates: update
// callbacks run on every advance, a completion in the frame the tween reaches its end. Killing
// a tween runs no completion. A tween whose view is destroyed stops quietly, and a scene change
// ends every tween. A tween's time starts when it is started: one started during a frame (in an
// Update, a timer, a completion) first moves in the next frame, so it never ends early.
class Tweens {
  public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // A value from `from` to `to`, passed to OnUpdate. With a view, it stops with that view.
    TweenHandle Value(View* view, float from, float to, float duration);
    // The anchored position: both axes, or one.
    TweenHandle Move(View& view, Vec2 to, float duration);
    TweenHandle MoveX(View& view, float to, float duration);
    TweenHandle MoveY(View& view, float to, float duration);
    TweenHandle Scale(View& view, Vec2 to, float duration);
    // Degrees about the axis out of the screen.
    TweenHandle RotateZ(View& view, float to, float duration);
    // The view's panel group alpha (a panel group is added when missing).
    TweenHandle Alpha(View& view, float to, float duration);

    void Kill(int id);
    void KillAll();
    bool IsTweening(int id) const;
    int count() const;

    // The engine opens each frame before anything in it can start a tween.
    void BeginFrame() { frameOpen_ = true; }
    void Advance(float dt);
    // Ends the tweens whose view is marked destroyed, before the views go.
    void ForgetDestroyedViews();

  private:
    friend class TweenHandle;
    struct Tween;

    // begin takes the start value when the delay ends; apply gets the eased share of the way
    // and answers what OnUpdate is passed.
    TweenHandle Start(View* view, float duration, std::function<void()> begin,
                      std::function<float(float)> apply);
    Tween* Find(int id) const;
    void Step(Tween& tween, float dt);
    void SetDelay(int id, float seconds);
    void SetEase(int id, Ease ease);
    void SetOnUpdate(int id, std::function<void(float)> callback);
    void SetOnComplete(int id, std::function<void()> callback);

    std::vector<std::unique_ptr<Tween>> tweens_;
    int nextId_ = 1;
    bool advancing_ = false;
    bool frameOpen_ = false;
};
