#pragma once
// Delivers notifications while the game runs: once a second of real time it takes what fell due
// from NotificationService and hands it to the sink. What fell due while the game was closed (and
// no session timer showed it) goes to the sink as the system is made, before the first scene can
// schedule its reminders again.
#include <memory>

#include "platform/core/Subsystem.h"
#include "platform/notify/NotificationSink.h"

namespace sc {

class NotificationSystem : public Subsystem {
  public:
    static constexpr double kCheckInterval = 1.0;  // s of real time

    // nullptr: the log sink. Delivers what is due already.
    explicit NotificationSystem(std::unique_ptr<NotificationSink> sink = nullptr);

    void endFrame(Runtime& runtime) override;
    NotificationSink& sink() { return *sink_; }

  private:
    void check();

    std::unique_ptr<NotificationSink> sink_;
    double sinceCheck_ = 0;  // s of real time
};

}  // namespace sc
