/*
 * Passes each setting on to Tweens under the handle's id and returns the same handle, so calls can
 * be chained. A default-made handle has no Tweens and ignores its setters; otherwise the Tweens
 * must outlive the handle's use.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tweens.h"

#include <utility>

// The tween's fields live in Tweens; a handle only finds its tween by id.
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
