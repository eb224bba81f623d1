#include "platform/notify/NotificationSystem.h"

#include "platform/core/Runtime.h"
#include "platform/notify/LogNotificationSink.h"
#include "platform/notify/NotificationService.h"

namespace sc {

NotificationSystem::NotificationSystem(std::unique_ptr<NotificationSink> sink)
    : sink_(sink ? std::move(sink) : std::make_unique<LogNotificationSink>()) {
    check();
}

void NotificationSystem::endFrame(Runtime& runtime) {
    sinceCheck_ += runtime.clock().unscaledDeltaTime;
    // Sums of frame times are not exact: the tolerance keeps the check on the 35th frame of 1/35 s.
    if (sinceCheck_ < kCheckInterval - 1e-6) return;
    // After a stall, one check covers the whole gap.
    sinceCheck_ = sinceCheck_ >= 2 * kCheckInterval ? 0 : sinceCheck_ - kCheckInterval;
    check();
}

void NotificationSystem::check() {
    for (const ScheduledNotification& n : NotificationService::checkDue(NotificationService::now()))
        sink_->deliver(n, NotificationService::findChannel(n.channel));
}

}  // namespace sc
