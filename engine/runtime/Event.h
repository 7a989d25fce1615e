#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A list of handlers called in subscription order. A handler may subscribe or unsubscribe
// during a call: a new handler is first called by the next Invoke, and one removed during a
// call is not called after its removal.
template <typename... Args> class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Unsubscribe.
    int Subscribe(Handler handler) {
        handlers_.push_back(std::make_unique<Entry>(Entry{nextId_, std::move(handler)}));
        return nextId_++;
    }

    void Unsubscribe(int id) {
        for (auto& entry : handlers_) {
            if (entry->id == id) {
                entry->live = false;
            }
        }
        Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        // Entries live on the heap, so one being called survives a Subscribe that grows the list.
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Stays alive while called: a removed entry is only marked until the last call ends.
            Entry& entry = *handlers_[i];
            if (entry.live) {
                entry.handler(args...);
            }
        }
        --depth_;
        Compact();
    }

    int count() const {
        int n = 0;
        for (const auto& entry : handlers_) {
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
        std::erase_if(handlers_, [](const std::unique_ptr<Entry>& e) { return !e->live; });
    }

    std::vector<std::unique_ptr<Entry>> handlers_;
    int nextId_ = 1;
    int depth_ = 0;
};
