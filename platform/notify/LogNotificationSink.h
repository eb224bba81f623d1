#pragma once
// Delivers a notification as the log line "notification: <title> — <text>".
#include <string>

#include "platform/notify/NotificationSink.h"

namespace sc {

class LogNotificationSink : public NotificationSink {
  public:
    void deliver(const ScheduledNotification& notification,
                 const std::optional<NotificationChannel>& channel) override;

    static std::string line(const ScheduledNotification& notification);
};

}  // namespace sc
