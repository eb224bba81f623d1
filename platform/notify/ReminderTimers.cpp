/*
 * Runs systemctl and systemd-run as child processes to clear and set timers. stopAll() leaves its
 * child running and keeps the pid in stopping_; startFor() and the destructor wait for that child
 * first, so a slow stop cannot catch timers that were only just made. startFor() then runs one
 * systemd-run at a time, and the first failure clears available_ for the rest of the object's
 * life.
 */
#include "platform/notify/ReminderTimers.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/core/Log.h"

extern char** environ;

namespace sc {

namespace {

// Starts `args` with nothing on its standard streams; -1 when it cannot be started.
pid_t start(std::vector<std::string> args) {
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay alive and unmoved until the spawn
    // returns.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns an error number and does not use errno; pid means something only when
    // the result is 0.
    const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

// The exit code, or -1 when it did not exit normally.
int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait, which is then tried again; other errors give up.
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ReminderTimers::ReminderTimers(std::vector<std::string> deliverCommand)
    : ReminderTimers(std::move(deliverCommand), Programs{}) {}

ReminderTimers::ReminderTimers(std::vector<std::string> deliverCommand, Programs programs)
    : deliverCommand_(std::move(deliverCommand)), programs_(std::move(programs)) {}

ReminderTimers::~ReminderTimers() {
    waitForStop();
}

void ReminderTimers::stopAll() {
    waitForStop();
    stopping_ = start({programs_.systemctl, "--user", "stop", std::string(kUnitPrefix) + "*.timer"});
}

void ReminderTimers::waitForStop() {
    // Negative when no stop was begun, when it could not be started, or when it was already waited
    // for.
    if (stopping_ < 0) return;
    waitFor(stopping_);
    stopping_ = -1;
}

bool ReminderTimers::startFor(const std::vector<ScheduledNotification>& schedule, std::int64_t now) {
    waitForStop();
    for (const ScheduledNotification& reminder : schedule) {
        if (!available_) return false;
        // A reminder for 90 with now at 100 is set for 101, since a one-off calendar time in the
        // past does not come round again. "--" ends systemd-run's own options, so dashes in the
        // delivery command reach that command.
        std::vector<std::string> args = {
            programs_.systemdRun,
            "--user",
            "--quiet",
            "--collect",
            "--unit=" + unitName(reminder),
            "--description=Steel Convoy reminder " + std::to_string(reminder.id),
            "--on-calendar=" + calendarTime(std::max(reminder.fireTime, now + 1)),
            "--"};
        args.insert(args.end(), deliverCommand_.begin(), deliverCommand_.end());
        const pid_t pid = start(args);
        const int code = pid < 0 ? -1 : waitFor(pid);
        if (code == 0) continue;
        available_ = false;
        log::info(std::string("reminders: no user session manager takes timers (") + programs_.systemdRun +
                  (pid < 0 ? " cannot be started" : " --user failed with code " + std::to_string(code)) +
                  "); reminders that fall due while the game is closed show at its next start");
    }
    return available_;
}

std::string ReminderTimers::unitName(const ScheduledNotification& reminder) {
    // The prefix must stay the one in stopAll()'s pattern, or the timers would no longer be found
    // there.
    return kUnitPrefix + std::to_string(reminder.id) + "-" + std::to_string(reminder.fireTime);
}

std::string ReminderTimers::calendarTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

}  // namespace sc
