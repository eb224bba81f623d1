#pragma once
// A fresh store in memory, the game's channel, and a wall clock the test sets by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/notify/NotificationService.h"
#include "platform/storage/Prefs.h"

namespace sc::test {

inline constexpr std::int64_t kStart = 1700000000;  // 2023-11-14 22:13:20 UTC
inline constexpr std::int64_t kHour = 3600;

class NotifyFixture : public ::testing::Test {
  protected:
    NotifyFixture() {
        Prefs::use(PrefsStore::inMemory());
        NotificationService::reset();
        NotificationService::setClock([this] { return now; });
        NotificationService::registerChannel(
            {"channel_id", "Default Channel", "Generic notifications", NotificationImportance::High});
    }
    ~NotifyFixture() override {
        NotificationService::reset();
        Prefs::reset();
    }

    static ScheduledNotification reminder(int id, std::int64_t fireTime, std::string text = "Come back") {
        return {id, "channel_id", "Test", std::move(text), fireTime, 0};
    }

    std::int64_t now = kStart;
};

}  // namespace sc::test
