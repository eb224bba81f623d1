#pragma once
// Where a notification goes when it falls due: the log in headless runs, the desktop's
// notifications when the game has a window, a recorder in tests.
#include <memory>
#include <optional>

#include "platform/notify/NotificationChannel.h"
#include "platform/notify/ScheduledNotification.h"

namespace sc {

class NotificationSink {
  public:
    virtual ~NotificationSink() = default;
    // `channel` is the notification's channel when it is registered.
    virtual void deliver(const ScheduledNotification& notification,
                         const std::optional<NotificationChannel>& channel) = 0;

    // The desktop sink for a run with a window, else the log sink.
    static std::unique_ptr<NotificationSink> forFrontEnd(bool windowed);
};

}  // namespace sc
