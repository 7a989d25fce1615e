#include "engine/runtime/Event.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> changed;
    std::string seen;
    changed.Subscribe([&](int v, const std::string& s) { seen += "a" + std::to_string(v) + s; });
    changed.Subscribe([&](int v, const std::string& s) { seen += "b" + std::to_string(v) + s; });
    changed.Invoke(7, "!");
    EXPECT_EQ(seen, "a7!b7!");
}

TEST(EventTest, SubscribingDuringACallWaitsForTheNextCall) {
    Event<> changed;
    int late = 0;
    // Enough subscriptions during the call to make the list grow under the running handler.
    changed.Subscribe([&] {
        for (int i = 0; i < 32; ++i) {
            changed.Subscribe([&] { ++late; });
        }
    });
    changed.Invoke();
    EXPECT_EQ(late, 0);
    changed.Invoke();
    EXPECT_EQ(late, 32);
}

TEST(EventTest, UnsubscribingDuringACallSkipsTheRemovedHandler) {
    Event<> changed;
    std::string seen;
    int second = 0;
    const int first = changed.Subscribe([&] {
        seen += "1";
        changed.Unsubscribe(second);
        changed.Unsubscribe(first); // itself, while it runs
    });
    second = changed.Subscribe([&] { seen += "2"; });
    changed.Subscribe([&] { seen += "3"; });
    changed.Invoke();
    changed.Invoke();
    EXPECT_EQ(seen, "133");
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
