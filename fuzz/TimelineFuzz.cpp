// Any text as an input timeline: either InputTimelineError or entries that survive a round trip
// through the text form unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/InputTimeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sc::InputTimeline timeline;
    try {
        timeline = sc::InputTimeline::parse(text, "fuzz.txt");
    } catch (const sc::InputTimelineError&) {
        return 0;
    }
    const std::string written = timeline.toText();
    try {
        if (sc::InputTimeline::parse(written, "again.txt").entries() != timeline.entries()) std::abort();
    } catch (const sc::InputTimelineError&) {
        std::abort();  // what we wrote ourselves must read back
    }
    return 0;
}
