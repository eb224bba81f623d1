#include "platform/notify/DesktopNotificationSink.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <cerrno>

#include "platform/core/Log.h"
#include "platform/notify/LogNotificationSink.h"

extern char** environ;

namespace sc {

namespace {
const char* urgency(const std::optional<NotificationChannel>& channel) {
    if (!channel) return "normal";
    return channel->importance <= NotificationImportance::Low ? "low" : "normal";
}
}  // namespace

DesktopNotificationSink::DesktopNotificationSink(std::string program) : program_(std::move(program)) {}

DesktopNotificationSink::~DesktopNotificationSink() {
    // Never wait at shutdown for a desktop that is slow to answer; the system reaps the rest.
    reapFinished();
}

void DesktopNotificationSink::deliver(const ScheduledNotification& notification,
                                      const std::optional<NotificationChannel>& channel) {
    log::info(LogNotificationSink::line(notification));
    reapFinished();
    if (!available_) return;

    std::string urgencyOption = std::string("--urgency=") + urgency(channel);
    std::string appName = "--app-name=Steel Convoy";
    // The icon by its name in the icon theme; the hint ties the notification to the menu entry.
    std::string icon = "--icon=steelconvoy";
    std::string desktopEntry = "--hint=string:desktop-entry:steelconvoy";
    std::string endOfOptions = "--";
    std::string title = notification.title;
    std::string text = notification.text;
    // "--" ends the options, so a title that starts with "-" is still a title.
    char* argv[] = {program_.data(),     appName.data(),       icon.data(),
                    desktopEntry.data(), urgencyOption.data(), endOfOptions.data(),
                    title.data(),        text.data(),          nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        available_ = false;
        return;
    }
    running_.push_back(pid);
}

void DesktopNotificationSink::reapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void DesktopNotificationSink::waitForDeliveries() {
    for (pid_t pid : running_) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    running_.clear();
}

}  // namespace sc
