#pragma once
// Reminders while the game is closed: one transient timer of the user's session manager per
// scheduled reminder (`systemd-run --user`), each running the game's delivery command at the
// reminder's fire time. The programs are started directly, never through a shell, so every
// argument arrives exactly as written. A running game shows its reminders itself: it stops these
// timers as it starts and sets them again from the schedule as it closes.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/notify/ScheduledNotification.h"

namespace sc {

class ReminderTimers {
  public:
    struct Programs {
        std::string systemdRun = "systemd-run";  // looked up on PATH unless it holds a slash
        std::string systemctl = "systemctl";
    };
    // The timers' units are named "steelconvoy-reminder-<id>-<fire time>".
    static constexpr const char* kUnitPrefix = "steelconvoy-reminder-";

    // `deliverCommand`: the program and its arguments that each timer runs.
    explicit ReminderTimers(std::vector<std::string> deliverCommand);
    ReminderTimers(std::vector<std::string> deliverCommand, Programs programs);
    ~ReminderTimers();
    ReminderTimers(const ReminderTimers&) = delete;
    ReminderTimers& operator=(const ReminderTimers&) = delete;

    // Starts stopping every reminder timer there is; does not wait for it.
    void stopAll();
    // Once an earlier stopAll() has finished: one timer per reminder, for its fire time, or a
    // second after `now` for one already due. False when no user session manager takes them:
    // the log says so once and the reminders wait for the game's next start.
    bool startFor(const std::vector<ScheduledNotification>& schedule, std::int64_t now);

    static std::string unitName(const ScheduledNotification& reminder);
    // The time as systemd's calendar expects it: "2023-11-14 22:13:20 UTC".
    static std::string calendarTime(std::int64_t seconds);

  private:
    void waitForStop();

    std::vector<std::string> deliverCommand_;
    Programs programs_;
    pid_t stopping_ = -1;
    bool available_ = true;
};

}  // namespace sc
