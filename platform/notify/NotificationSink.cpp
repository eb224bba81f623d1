/*
 * Picks the sink from one flag and hands sole ownership to the caller; nothing here keeps hold of
 * it.
 */
#include "platform/notify/NotificationSink.h"

#include "platform/notify/DesktopNotificationSink.h"
#include "platform/notify/LogNotificationSink.h"

namespace sc {

std::unique_ptr<NotificationSink> NotificationSink::forFrontEnd(bool windowed) {
    if (windowed) return std::make_unique<DesktopNotificationSink>();
    return std::make_unique<LogNotificationSink>();
}

}  // namespace sc
