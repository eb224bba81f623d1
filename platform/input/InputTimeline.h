#pragma once
// A scripted run of input, by frame number, in a hand-writable text file:
//     # frame  action  args
//     0   key-down space
//     40  ui-press "Canvas/Controls/MoveFront"
// docs/input-timeline.md lists every action. Headless runs feed it to the input module frame by
// frame; the recorder writes the same format.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/TimelineEntry.h"

namespace sc {

class InputSystem;

// A problem in a timeline file: "file:line: what is wrong", or "file: cannot be read".
class InputTimelineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class InputTimeline {
  public:
    InputTimeline() = default;
    explicit InputTimeline(std::vector<TimelineEntry> entries) : entries_(std::move(entries)) {}

    // Throw InputTimelineError.
    static InputTimeline load(const std::string& path);
    static InputTimeline parse(std::string_view text, const std::string& fileLabel);

    // The text form; parse(toText()) gives the same entries back.
    std::string toText() const;
    void save(const std::string& path) const;

    // Feeds the entries of `frame` (0 = the first frame run) to `input`, in file order; pointer
    // positions go from canvas units to window pixels through the input's canvas mapping.
    void apply(std::uint64_t frame, InputSystem& input) const;

    // Entries are kept in frame order; adding one for an earlier frame than the last is an error.
    void add(TimelineEntry entry);
    const std::vector<TimelineEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

  private:
    std::vector<TimelineEntry> entries_;
};

}  // namespace sc
