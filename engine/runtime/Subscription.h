#pragma once

#include <memory>
#include <utility>

// What a subscription token disconnects from: the handler list of one event.
class SubscriptionTarget {
  public:
    virtual void Disconnect(int id) = 0;

  protected:
    ~SubscriptionTarget() = default;
};

// The subscriber's side of one event handler: it disconnects the handler when it goes (or on
// Reset), and is harmless when the event went first. Move-only, so one handler has one owner.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<SubscriptionTarget> target, int id)
        : target_(std::move(target)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : target_(std::move(other.target_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            target_ = std::move(other.target_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto target = target_.lock()) {
            target->Disconnect(id_);
        }
        target_.reset();
        id_ = 0;
    }
    bool connected() const { return !target_.expired(); }

  private:
    std::weak_ptr<SubscriptionTarget> target_;
    int id_ = 0;
};
