/*
 * Checks what a raise does when its callbacks add or remove callbacks.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"

using sc::Event;

TEST(EventTest, RaiseRunsEveryCallbackRegisteredAtThatMoment) {
    Event<int> event;
    std::vector<std::string> calls;
    Event<int>::Handle first = 0;
    first = event.add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        event.remove(first);  // removes itself mid-raise
        // Added during raise(1), so it first runs in raise(2); "second" and "late" make the final
        // size 2.
        event.add([&](int) { calls.push_back("late"); });
    });
    event.add([&](int v) { calls.push_back("second" + std::to_string(v)); });

    event.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    event.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second2", "late"}));
    EXPECT_EQ(event.size(), 2u);
}

TEST(EventTest, RemovedCallbackIsNotRunEvenLaterInTheSameRaise) {
    Event<> event;
    int secondRuns = 0;
    // Declared first and captured by reference, so the removing callback sees the handle assigned
    // after it was added.
    Event<>::Handle second = 0;
    event.add([&] { event.remove(second); });
    second = event.add([&] { ++secondRuns; });
    event.raise();
    EXPECT_EQ(secondRuns, 0);
}
