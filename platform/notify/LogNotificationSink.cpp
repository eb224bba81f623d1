/*
 * Builds the log text in a static helper, which DesktopNotificationSink calls too, so both sinks
 * log alike; the channel has no influence here.
 */
#include "platform/notify/LogNotificationSink.h"

#include "platform/core/Log.h"

namespace sc {

void LogNotificationSink::deliver(const ScheduledNotification& notification,
                                  const std::optional<NotificationChannel>& /*channel*/) {
    log::info(line(notification));
}

std::string LogNotificationSink::line(const ScheduledNotification& notification) {
    return "notification: " + notification.title + " — " + notification.text;
}

}  // namespace sc
