#pragma once
// Delivers notifications while the game runs: once a second of real time it takes what fell due
// from NotificationService and hands it to the sink. Notifications that fell due before the
// game started (while nobody could see them) are only logged as missed.
#include <cstdint>
#include <memory>

#include "platform/core/Subsystem.h"
#include "platform/notify/NotificationSink.h"

namespace sc {

class NotificationSystem : public Subsystem {
  public:
    static constexpr double kCheckInterval = 1.0;  // s of real time

    // nullptr: the log sink.
    explicit NotificationSystem(std::unique_ptr<NotificationSink> sink = nullptr);

    void endFrame(Runtime& runtime) override;
    NotificationSink& sink() { return *sink_; }

  private:
    void check();

    std::unique_ptr<NotificationSink> sink_;
    double sinceCheck_ = 0;        // s of real time
    std::int64_t startedAt_ = -1;  // wall clock at the first frame; < 0 before it
};

}  // namespace sc
