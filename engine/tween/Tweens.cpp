/*
 * Keeps running tweens in a list and moves them along once per frame. Start turns each kind of
 * animation into two closures, begin and apply, so Step can treat them alike: it waits out the
 * delay, calls begin once, then apply and the callbacks. Ending a tween only clears its live flag;
 * the entry is erased later, outside the stepping loop, so callbacks may start and kill tweens
 * freely. BeginFrame must come before a frame's first start and Advance after it, or new tweens
 * are charged for time before they existed.
 */
#include "engine/tween/Tweens.h"

#include "engine/device/Clock.h"
#include "engine/ui/View.h"

#include <algorithm>
#include <memory>
#include <utility>

// Held by pointer, so a Tween stays put when a callback starts another and the list regrows while
// Step is still using it.
struct Tweens::Tween {
    int id = 0;
    View* view = nullptr;
    float delay = 0.0f;
    float duration = 0.0f;
    double elapsed = 0.0; // double, so many small frames add up to the end exactly enough
    Ease ease = EaseLinear;
    std::function<void()> begin;
    std::function<float(float)> apply;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    bool begun = false;
    bool live = true;
    bool startedThisFrame = false; // the frame's time had passed before it began
};

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}

// A view goes with its destroyed ancestor, so a tween on it must stop too.
bool Doomed(const View* view) {
    // A tween without a view skips the loop and is never stopped this way.
    for (; view != nullptr; view = view->parent()) {
        if (view->destroyPending()) {
            return true;
        }
    }
    return false;
}

// The steps of a tween that takes one field of a view to `to`: the start value is read when the
// tween begins (after its delay), not when it is made.
template <class Field, class T>
std::pair<std::function<void()>, std::function<float(float)>> Toward(View& view, Field field,
                                                                     T to) {
    // Shared because begin writes the start value and apply, a separate closure, reads it later.
    auto from = std::make_shared<T>();
    View* v = &view;
    return {[v, from, field] { *from = field(*v); },
            [v, from, field, to](float t) {
                field(*v) = Lerp(*from, to, t);
                // Returns the share, not the field's value, since this is what OnUpdate is passed.
                return t;
            }};
}

} // namespace

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

TweenHandle Tweens::Start(View* view, float duration, std::function<void()> begin,
                          std::function<float(float)> apply) {
    auto tween = std::make_unique<Tween>();
    tween->id = nextId_++;
    tween->view = view;
    tween->duration = std::max(duration, 0.0f);
    tween->begin = std::move(begin);
    tween->apply = std::move(apply);
    // During an advance the new entry lies beyond the loop's end, so the flag would wrongly cost
    // it the next frame's time as well.
    tween->startedThisFrame = frameOpen_ && !advancing_; // those wait for the next advance anyway
    tweens_.push_back(std::move(tween));
    return TweenHandle(this, tweens_.back()->id);
}

TweenHandle Tweens::Value(View* view, float from, float to, float duration) {
    // Has nothing to read at the start, so begin stays empty and Step skips it.
    return Start(view, duration, {}, [from, to](float t) { return Lerp(from, to, t); });
}

TweenHandle Tweens::Move(View& view, Vec2 to, float duration) {
    auto [begin, apply] = Toward(
        view, [](View& v) -> Vec2& { return v.rect.anchoredPosition; }, to);
    return Start(&view, duration, std::move(begin), std::move(apply));
}

TweenHandle Tweens::MoveX(View& view, float to, float duration) {
    auto [begin, apply] = Toward(
        view, [](View& v) -> float& { return v.rect.anchoredPosition.x; }, to);
    return Start(&view, duration, std::move(begin), std::move(apply));
}

TweenHandle Tweens::MoveY(View& view, float to, float duration) {
    auto [begin, apply] = Toward(
        view, [](View& v) -> float& { return v.rect.anchoredPosition.y; }, to);
    return Start(&view, duration, std::move(begin), std::move(apply));
}

TweenHandle Tweens::Scale(View& view, Vec2 to, float duration) {
    auto [begin, apply] = Toward(
        view, [](View& v) -> Vec2& { return v.scale; }, to);
    return Start(&view, duration, std::move(begin), std::move(apply));
}

TweenHandle Tweens::RotateZ(View& view, float to, float duration) {
    auto [begin, apply] = Toward(
        view, [](View& v) -> float& { return v.rotation; }, to);
    return Start(&view, duration, std::move(begin), std::move(apply));
}

TweenHandle Tweens::Alpha(View& view, float to, float duration) {
    // Must come first: the field below goes through panelGroup, which has to exist by the time the
    // tween begins.
    view.AddPanelGroup();
    auto [begin, apply] = Toward(
        view, [](View& v) -> float& { return v.panelGroup->alpha; }, to);
    return Start(&view, duration, std::move(begin), std::move(apply));
}

// Ids are not reused, so the first match settles it. An ended tween still waiting to be erased
// counts as not found, which makes late setters and kills do nothing.
Tweens::Tween* Tweens::Find(int id) const {
    // Handles mostly ask about the tween just started, at the back.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it) {
        if ((*it)->id == id) {
            return (*it)->live ? it->get() : nullptr;
        }
    }
    return nullptr;
}

void Tweens::SetDelay(int id, float seconds) {
    // The delay is compared with the time since the start, so changing it later does not restart
    // the wait.
    if (Tween* tween = Find(id)) {
        tween->delay = std::max(seconds, 0.0f);
    }
}

void Tweens::SetEase(int id, Ease ease) {
    if (Tween* tween = Find(id)) {
        // Step calls the ease without a check, so null must not be stored.
        tween->ease = ease != nullptr ? ease : EaseLinear;
    }
}

void Tweens::SetOnUpdate(int id, std::function<void(float)> callback) {
    if (Tween* tween = Find(id)) {
        tween->onUpdate = std::move(callback);
    }
}

void Tweens::SetOnComplete(int id, std::function<void()> callback) {
    if (Tween* tween = Find(id)) {
        tween->onComplete = std::move(callback);
    }
}

void Tweens::Kill(int id) {
    if (Tween* tween = Find(id)) {
        // Only marked, because this may be called from a callback while Advance is walking the
        // list.
        tween->live = false;
    }
}

void Tweens::KillAll() {
    for (auto& tween : tweens_) {
        tween->live = false;
    }
}

bool Tweens::IsTweening(int id) const {
    return Find(id) != nullptr;
}

int Tweens::count() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->live; }));
}

// Walks by index up to a count taken beforehand, since callbacks can append and move the list's
// storage.
void Tweens::Advance(float dt) {
    advancing_ = true;
    // Tweens started by callbacks join the end and wait for the next advance.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        // A tween started this frame is still stepped, with no time: without a delay it begins and
        // reports its start, and with zero duration it even completes now.
        Step(tween, tween.startedThisFrame ? 0.0f : dt);
        tween.startedThisFrame = false;
    }
    advancing_ = false;
    // Tweens started from here until the next BeginFrame get the whole dt of the next advance.
    frameOpen_ = false;
    std::erase_if(tweens_, [](const auto& t) { return !t->live; });
}

void Tweens::Step(Tween& tween, float dt) {
    if (!tween.live) {
        return;
    }
    // Checked before the closures run, as they write straight into the view.
    if (Doomed(tween.view)) {
        tween.live = false;
        return;
    }
    tween.elapsed += dt;
    // With a delay of 0.5 and a duration of 2, an elapsed time of 1.5 gives running 1 and a share
    // of 0.5.
    const double running = tween.elapsed - tween.delay;
    if (running < -Clock::Tolerance) {
        return;
    }
    if (!tween.begun) {
        tween.begun = true;
        if (tween.begin) {
            tween.begin();
        }
    }
    // The tolerance lets rounding in the summed time not cost an extra frame. A zero duration
    // always counts as ended here, so the division below never sees it.
    const bool ended = running >= tween.duration - Clock::Tolerance;
    const float share = ended ? 1.0f : static_cast<float>(running / tween.duration);
    // The last step bypasses the ease, so apply gets exactly 1 whatever the curve returns there.
    const float reported = tween.apply(ended ? 1.0f : tween.ease(share));
    if (tween.onUpdate) {
        tween.onUpdate(reported);
    }
    // The update callback may have killed this tween, and then its completion must not run.
    if (!ended || !tween.live) {
        return;
    }
    // Cleared before the callback, so inside it IsTweening says false and count leaves this tween
    // out.
    tween.live = false;
    if (tween.onComplete) {
        const auto complete = std::move(tween.onComplete);
        complete();
    }
}

// Follows parent pointers, so it must run while the marked views still exist. Called during an
// advance, it only marks, and Advance erases at its end.
void Tweens::ForgetDestroyedViews() {
    for (auto& tween : tweens_) {
        if (tween->live && Doomed(tween->view)) {
            tween->live = false;
        }
    }
    if (!advancing_) {
        std::erase_if(tweens_, [](const auto& t) { return !t->live; });
    }
}

// The handle is Tweens' grip on a tween: its fields live here, and it only finds the tween by
// id.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (tweens_ != nullptr) {
        tweens_->SetDelay(id_, seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (tweens_ != nullptr) {
        tweens_->SetEase(id_, ease);
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> callback) {
    if (tweens_ != nullptr) {
        tweens_->SetOnUpdate(id_, std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (tweens_ != nullptr) {
        tweens_->SetOnComplete(id_, std::move(callback));
    }
    return *this;
}
