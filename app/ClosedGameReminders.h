#pragma once
// Reminders while the game is closed, through the user session's timers (sc::ReminderTimers).
// A window run on the player's own progress (no --data-dir) stops the timers as it starts, since
// the running game shows reminders itself, and sets one per scheduled reminder as it closes.
// `steelconvoy --deliver-reminders`, which those timers run, shows what is due and sets the
// timers again for what is left.
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "platform/notify/ReminderTimers.h"

namespace sc::app {

class ClosedGameReminders {
  public:
    explicit ClosedGameReminders(const LaunchOptions& options);

    void gameStarting();
    // Reads the schedule from the progress file, which holds every change as it is made; a run
    // that never opened it (no window here) finds what earlier runs scheduled. Installs that
    // file, read-only, as the progress store.
    void gameClosed();

  private:
    std::string dataDir_;
    std::unique_ptr<ReminderTimers> timers_;  // null when this run leaves the timers alone
};

// Shows the reminders due in the progress store of `options` and exits with 0; without a
// progress file there is nothing to show and none is made.
int deliverReminders(const LaunchOptions& options);

}  // namespace sc::app
