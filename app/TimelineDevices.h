#pragma once
// The input timeline of a window run played on the window's own devices, so a replay takes the
// player's path: keys and the mouse as events posted to the window, pad entries on a virtual
// controller that SDL maps as a game controller. The other entries (touches, scripted axes, UI
// commands, quit) stay with the input module.
#include <cstdint>
#include <memory>

#include "app/EventPoster.h"
#include "platform/input/CanvasMapping.h"
#include "platform/input/InputTimeline.h"

namespace sc {
class Window;
}

namespace sc::app {

class VirtualPad;

class TimelineDevices {
  public:
    // Whether the window plays this entry: keys SDL knows by that name, mouse and pad entries.
    static bool plays(const TimelineEntry& entry);

    // `entries` are those `plays` picked. Attaches the virtual pad when one of them is a pad
    // entry; throws LaunchError when SDL cannot give one.
    TimelineDevices(InputTimeline entries, const Window& window);
    ~TimelineDevices();
    TimelineDevices(const TimelineDevices&) = delete;
    TimelineDevices& operator=(const TimelineDevices&) = delete;

    // Posts the entries of `frame` (0 = the first frame run); the next poll of the window's
    // events brings them in. `canvas` turns the mouse's canvas units into window pixels.
    void play(std::uint64_t frame, const CanvasMapping& canvas);

  private:
    InputTimeline entries_;
    EventPoster poster_;
    std::unique_ptr<VirtualPad> pad_;
};

}  // namespace sc::app
