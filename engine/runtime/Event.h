#pragma once

#include "engine/runtime/Subscription.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A list of handlers called in subscription order. Only `Owner` publishes (Invoke is private
// to it); anyone may subscribe, and the returned token removes the handler when it goes.
// A handler may subscribe or unsubscribe during a call: a new handler is first called by the
// next Invoke, and one removed during a call is not called after its removal.
template <typename Owner, typename... Args> class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        const int id = handlers_->Add(std::move(handler));
        return Subscription(std::weak_ptr<SubscriptionTarget>(handlers_), id);
    }

    int count() const { return handlers_->Count(); }

  private:
    friend Owner;

    void Invoke(Args... args) {
        // Held for the call: a handler may end the owner, and with it this event.
        const std::shared_ptr<Handlers> handlers = handlers_;
        handlers->Call(args...);
    }

    class Handlers final : public SubscriptionTarget {
      public:
        int Add(Handler handler) {
            entries_.push_back(std::make_unique<Entry>(Entry{nextId_, std::move(handler)}));
            return nextId_++;
        }

        void Disconnect(int id) override {
            for (auto& entry : entries_) {
                if (entry->id == id) {
                    entry->live = false;
                }
            }
            Compact();
        }

        void Call(Args... args) {
            ++depth_;
            // Entries live on the heap, so one being called survives an Add that grows the list.
            const std::size_t n = entries_.size();
            for (std::size_t i = 0; i < n; ++i) {
                // Stays alive while called: a removed entry is only marked until the last call
                // ends.
                Entry& entry = *entries_[i];
                if (entry.live) {
                    entry.handler(args...);
                }
            }
            --depth_;
            Compact();
        }

        int Count() const {
            int n = 0;
            for (const auto& entry : entries_) {
                n += entry->live ? 1 : 0;
            }
            return n;
        }

      private:
        struct Entry {
            int id;
            Handler handler;
            bool live = true;
        };

        void Compact() {
            if (depth_ > 0) {
                return;
            }
            std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->live; });
        }

        std::vector<std::unique_ptr<Entry>> entries_;
        int nextId_ = 1;
        int depth_ = 0;
    };

    // Shared with the tokens (weakly), so a token outliving the event knows it is gone.
    std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};
