#pragma once
// Shows a notification on the desktop by starting `notify-send` directly (no shell: the title
// and text reach it as arguments, exactly as written) and logs it like the log sink. When the
// program cannot be started the notification is only logged, silently from then on.
#include <sys/types.h>
#include <string>
#include <vector>

#include "platform/notify/NotificationSink.h"

namespace sc {

class DesktopNotificationSink : public NotificationSink {
  public:
    // `program` is looked up on PATH unless it holds a slash.
    explicit DesktopNotificationSink(std::string program = "notify-send");
    ~DesktopNotificationSink() override;
    DesktopNotificationSink(const DesktopNotificationSink&) = delete;
    DesktopNotificationSink& operator=(const DesktopNotificationSink&) = delete;

    void deliver(const ScheduledNotification& notification,
                 const std::optional<NotificationChannel>& channel) override;
    // Waits until every started program has finished (shutdown and tests).
    void waitForDeliveries();
    // False once the program could not be started.
    bool available() const { return available_; }

  private:
    void reapFinished();

    std::string program_;
    bool available_ = true;
    std::vector<pid_t> running_;
};

}  // namespace sc
