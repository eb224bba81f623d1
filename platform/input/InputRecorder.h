#pragma once
// Writes down the input a run received, as an input timeline that replays it (--record).
// Pointer positions are stored in canvas units, so a recording replays at any window size.
#include <cstdint>
#include <string>

#include "platform/input/CanvasMapping.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputTimeline.h"
#include "platform/input/UiCommand.h"

namespace sc {

class InputRecorder {
  public:
    // Window resizes are left out: the replaying run has its own window.
    void record(std::uint64_t frame, const InputEvent& event, const CanvasMapping& canvas);
    void record(std::uint64_t frame, const UiCommand& command);

    const InputTimeline& timeline() const { return timeline_; }
    // Throws InputTimelineError when the file cannot be written.
    void save(const std::string& path) const { timeline_.save(path); }

  private:
    InputTimeline timeline_;
};

}  // namespace sc
