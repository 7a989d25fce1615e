/*
 * Checks event delivery while handlers subscribe, disconnect or destroy the event's owner in the
 * middle of a call. Subscribe returns a token that holds the connection: resetting or destroying
 * it disconnects the handler, and moving it passes the connection on. A call reaches the handlers
 * that were connected when it began, except those dropped before their turn.
 */
#include "engine/runtime/Event.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Only an event's owner publishes it.
template <typename... Args> struct Publisher {
    Event<Publisher, Args...> changed;
    void Raise(Args... args) { changed.Invoke(args...); }
};

TEST(EventTest, HandlersRunInSubscriptionOrderWithTheArguments) {
    Publisher<int, const std::string&> owner;
    std::string seen;
    const Subscription a = owner.changed.Subscribe(
        [&](int v, const std::string& s) { seen += "a" + std::to_string(v) + s; });
    const Subscription b = owner.changed.Subscribe(
        [&](int v, const std::string& s) { seen += "b" + std::to_string(v) + s; });
    owner.Raise(7, "!");
    EXPECT_EQ(seen, "a7!b7!");
}

TEST(EventTest, SubscribingDuringACallWaitsForTheNextCall) {
    Publisher<> owner;
    int late = 0;
    std::vector<Subscription> added;
    // Enough subscriptions during the call to make the list grow under the running handler.
    const Subscription first = owner.changed.Subscribe([&] {
        for (int i = 0; i < 32; ++i) {
            // Each Raise adds 32 handlers. The second one calls the 32 from the first while its
            // own additions wait, so late ends at 32 and not 64.
            added.push_back(owner.changed.Subscribe([&] { ++late; }));
        }
    });
    owner.Raise();
    EXPECT_EQ(late, 0);
    owner.Raise();
    EXPECT_EQ(late, 32);
}

TEST(EventTest, ATokenDroppedDuringACallSkipsItsHandler) {
    Publisher<> owner;
    std::string seen;
    // Both tokens are declared ahead of the handlers so that the first handler can reset either of
    // them.
    Subscription first;
    Subscription second;
    first = owner.changed.Subscribe([&] {
        seen += "1";
        second.Reset();
        first.Reset(); // itself, while it runs
    });
    second = owner.changed.Subscribe([&] { seen += "2"; });
    const Subscription third = owner.changed.Subscribe([&] { seen += "3"; });
    owner.Raise();
    owner.Raise();
    // The first call gives "13" because second is dropped before its turn; the next gives "3", the
    // only handler left.
    EXPECT_EQ(seen, "133");
    EXPECT_EQ(owner.changed.count(), 1);
}

TEST(EventTest, TheTokenDisconnectsWhenItGoesAndOutlivesTheEventSafely) {
    auto owner = std::make_unique<Publisher<>>();
    int calls = 0;
    {
        const Subscription scoped = owner->changed.Subscribe([&] { ++calls; });
        owner->Raise();
    }
    owner->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(owner->changed.count(), 0);

    Subscription moved = owner->changed.Subscribe([&] { ++calls; });
    Subscription holder = std::move(moved);
    // A token that was moved from holds nothing, so its destruction cannot cut the connection that
    // holder now has.
    EXPECT_FALSE(moved.connected());
    EXPECT_TRUE(holder.connected());
    owner->Raise();
    EXPECT_EQ(calls, 2);
    owner.reset();
    EXPECT_FALSE(holder.connected());
    holder.Reset(); // the event went first: nothing to do
}

TEST(EventTest, AHandlerMayEndTheOwnerWhileItRuns) {
    auto owner = std::make_unique<Publisher<>>();
    Subscription ends = owner->changed.Subscribe([&] { owner.reset(); });
    // Leaves a handler still waiting when the event is destroyed, so the call has to cope with
    // losing its list halfway through.
    Subscription after = owner->changed.Subscribe([] {});
    owner->Raise();
    EXPECT_EQ(owner, nullptr);
}

} // namespace
