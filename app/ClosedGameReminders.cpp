/*
 * Hands scheduled reminders over between the running game and the session's timers. The
 * constructor decides once whether this run may touch the timers, and gameStarting and gameClosed
 * do nothing when it may not. deliverReminders is the other end, run by a timer in a process of
 * its own: it shows what is due, then replaces the timers with ones for what is still pending.
 * Both it and gameClosed install the progress store through useProgressFile before they ask
 * NotificationService for anything.
 */
#include "app/ClosedGameReminders.h"

#include <filesystem>
#include <system_error>

#include "platform/notify/DesktopNotificationSink.h"
#include "platform/notify/NotificationService.h"
#include "platform/storage/Prefs.h"

namespace sc::app {

namespace {

std::string dataDirOf(const LaunchOptions& options) {
    return options.dataDir.empty() ? defaultDataDir() : options.dataDir;
}

// False, opening nothing, when the folder holds no progress file.
bool useProgressFile(const std::string& dir, OpenMode mode) {
    std::error_code ec;
    // An error while looking lands in ec instead of throwing, and counts as no file.
    if (!std::filesystem::exists(std::filesystem::path(dir) / "progress.db", ec)) return false;
    Prefs::use(PrefsStore::open(dir, mode));
    return true;
}

// What each timer runs: this program, on this progress folder whatever the session's
// environment says by then.
std::unique_ptr<ReminderTimers> timersFor(const std::string& dataDir) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without the program's path a timer could not be told what to run; callers take null as
    // leaving the timers alone.
    if (ec) return nullptr;
    // A relative folder would depend on the working directory the timer starts in.
    const std::string dir = std::filesystem::absolute(dataDir, ec).lexically_normal().string();
    return std::make_unique<ReminderTimers>(
        std::vector<std::string>{program.string(), "--deliver-reminders", "--data-dir", dir});
}

}  // namespace

ClosedGameReminders::ClosedGameReminders(const LaunchOptions& options) : dataDir_(dataDirOf(options)) {
    // Runs on a chosen folder (tests, scripts) leave the player's session alone.
    if (!options.headless && options.dataDir.empty()) timers_ = timersFor(dataDir_);
}

void ClosedGameReminders::gameStarting() {
    if (timers_) timers_->stopAll();
}

void ClosedGameReminders::gameClosed() {
    if (!timers_ || !useProgressFile(dataDir_, OpenMode::ReadOnly)) return;
    timers_->startFor(NotificationService::pending(), NotificationService::now());
}

int deliverReminders(const LaunchOptions& options) {
    const std::string dir = dataDirOf(options);
    if (!useProgressFile(dir, OpenMode::ReadWrite)) return 0;
    DesktopNotificationSink sink;
    for (const ScheduledNotification& n : NotificationService::checkDue(NotificationService::now()))
        sink.deliver(n, NotificationService::findChannel(n.channel));
    sink.waitForDeliveries();
    if (std::unique_ptr<ReminderTimers> timers = timersFor(dir)) {
        timers->stopAll();
        timers->startFor(NotificationService::pending(), NotificationService::now());
    }
    return 0;
}

}  // namespace sc::app
