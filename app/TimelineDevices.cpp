/*
 * Replays recorded input one frame at a time. The constructor keeps the chosen entries and
 * attaches a pad if one of them needs it; play then finds a frame's entries and hands each to the
 * event poster or the pad. The lookup is a binary search, so the entries must be sorted by frame.
 */
#include "app/TimelineDevices.h"

#include <algorithm>

#include "app/LaunchError.h"
#include "app/VirtualPad.h"
#include "platform/core/Log.h"

namespace sc::app {

namespace {

using Action = TimelineEntry::Action;

bool isPad(const TimelineEntry& e) {
    return e.action == Action::PadDown || e.action == Action::PadUp || e.action == Action::PadAxis;
}

}  // namespace

bool TimelineDevices::plays(const TimelineEntry& e) {
    switch (e.action) {
        case Action::KeyDown:
        case Action::KeyUp:
            return EventPoster::knowsKey(e.name);
        case Action::MouseDown:
        case Action::MouseUp:
        case Action::MouseMove:
        case Action::PadDown:
        case Action::PadUp:
        case Action::PadAxis:
            return true;
        default:
            return false;
    }
}

TimelineDevices::TimelineDevices(InputTimeline entries, const Window& window)
    : entries_(std::move(entries)), poster_(window) {
    const auto& all = entries_.entries();
    // Without pad entries pad_ stays null; play uses it for pad actions alone.
    if (std::none_of(all.begin(), all.end(), isPad)) return;
    std::string whyNot;
    pad_ = VirtualPad::attach(whyNot);
    if (!pad_) throw LaunchError("the input timeline's pad entries need a virtual gamepad: " + whyNot);
}

// Defined here because the header only forward-declares VirtualPad, and unique_ptr needs the whole
// type to delete it.
TimelineDevices::~TimelineDevices() = default;

void TimelineDevices::play(std::uint64_t frame, const CanvasMapping& canvas) {
    const auto& all = entries_.entries();
    // With entries at frames 3, 5, 5 and 9, frame 5 plays the middle two in order and frame 4
    // plays nothing. Entries of a frame that is skipped are not made up later.
    auto it = std::lower_bound(all.begin(), all.end(), frame,
                               [](const TimelineEntry& e, std::uint64_t f) { return e.frame < f; });
    for (; it != all.end() && it->frame == frame; ++it) {
        const TimelineEntry& e = *it;
        const Vec2 pixels = canvas.toPixels(Vec2(e.x, e.y));
        bool posted = true;
        switch (e.action) {
            case Action::KeyDown:
            case Action::KeyUp:
                posted = poster_.key(e.name, e.action == Action::KeyDown);
                break;
            case Action::MouseMove:
                posted = poster_.mouseMove(pixels);
                break;
            case Action::MouseDown:
            case Action::MouseUp:
                posted = poster_.mouseButton(pixels, e.id, e.action == Action::MouseDown);
                break;
            case Action::PadDown:
            case Action::PadUp:
                posted = pad_->setButton(e.name, e.action == Action::PadDown);
                break;
            case Action::PadAxis:
                posted = pad_->setAxis(e.name, e.value);
                break;
            default:
                break;
        }
        // A refused entry is logged with its timeline line, and the replay goes on with the next
        // one.
        if (!posted)
            log::error("input timeline line " + std::to_string(e.line) + ": the window could not play it");
    }
}

}  // namespace sc::app
