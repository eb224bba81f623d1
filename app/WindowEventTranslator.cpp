/*
 * Maps a window event to at most one input event, appended to the caller's list. Mouse and finger
 * events share a helper that flips y. Finger events also go through a slot table kept between
 * calls, because a finger's down, moves and up may arrive in different frames and must carry the
 * same touch number.
 */
#include "app/WindowEventTranslator.h"

#include <algorithm>

namespace sc::app {

namespace {

// Marks a free slot in fingers_, so no real finger may have this id.
constexpr std::int64_t kFree = -1;

InputEvent at(InputEvent::Type type, const WindowEvent& e, int drawableHeight) {
    InputEvent out;
    out.type = type;
    out.x = e.position.x;
    // With a height of 720, a y of 100 becomes 620.
    out.y = static_cast<float>(drawableHeight) - e.position.y;
    return out;
}

}  // namespace

// Returns the finger's slot, or takes the first free one. If fingers 70 and 71 hold touches 0 and
// 1 and 70 lifts, 71 stays touch 1 and the next new finger becomes touch 0.
int WindowEventTranslator::touchFor(std::int64_t finger, bool allocate) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == finger) return static_cast<int>(i);
    }
    // Only a finger going down may claim a slot; a move or lift of an unknown finger gets -1 and
    // is dropped by the caller.
    if (!allocate) return -1;
    auto free = std::find(fingers_.begin(), fingers_.end(), kFree);
    if (free != fingers_.end()) {
        *free = finger;
        return static_cast<int>(free - fingers_.begin());
    }
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size()) - 1;
}

void WindowEventTranslator::freeTouch(std::int64_t finger) {
    // The slot is marked free rather than erased, since erasing would renumber the fingers still
    // down.
    std::replace(fingers_.begin(), fingers_.end(), finger, kFree);
}

void WindowEventTranslator::translate(const WindowEvent& e, int drawableHeight,
                                      std::vector<InputEvent>& out) {
    using T = InputEvent::Type;
    switch (e.type) {
        case WindowEventType::Quit:
            out.push_back({T::Quit});
            return;
        case WindowEventType::Resized: {
            InputEvent r{T::Resize};
            // A resize carries the new width and height in x and y.
            r.x = static_cast<float>(e.width);
            r.y = static_cast<float>(e.height);
            out.push_back(r);
            return;
        }
        case WindowEventType::KeyDown:
        case WindowEventType::KeyUp: {
            if (e.repeat) return;
            InputEvent k{e.type == WindowEventType::KeyDown ? T::KeyDown : T::KeyUp};
            k.key = e.name;
            out.push_back(k);
            return;
        }
        case WindowEventType::MouseDown:
        case WindowEventType::MouseUp: {
            if (e.fromTouch) return;
            InputEvent m =
                at(e.type == WindowEventType::MouseDown ? T::MouseDown : T::MouseUp, e, drawableHeight);
            // For the mouse, pointer holds the button; for fingers, it holds the touch number.
            m.pointer = e.button;
            out.push_back(m);
            return;
        }
        case WindowEventType::MouseMove:
            if (!e.fromTouch) out.push_back(at(T::MouseMove, e, drawableHeight));
            return;
        case WindowEventType::FingerDown:
        case WindowEventType::FingerMove:
        case WindowEventType::FingerUp: {
            const bool down = e.type == WindowEventType::FingerDown;
            const int touch = touchFor(e.id, down);
            if (touch < 0) return;  // a finger we never saw go down
            const T type = down                                  ? T::TouchDown
                           : e.type == WindowEventType::FingerUp ? T::TouchUp
                                                                 : T::TouchMove;
            InputEvent t = at(type, e, drawableHeight);
            t.pointer = touch;
            out.push_back(t);
            // Freed once the lift is queued, so the next finger down can reuse the number, even
            // within the same batch.
            if (type == T::TouchUp) freeTouch(e.id);
            return;
        }
        case WindowEventType::ControllerButtonDown:
        case WindowEventType::ControllerButtonUp: {
            InputEvent b{e.type == WindowEventType::ControllerButtonDown ? T::PadButtonDown : T::PadButtonUp};
            b.key = e.name;
            out.push_back(b);
            return;
        }
        case WindowEventType::ControllerAxis: {
            InputEvent a{T::PadAxis};
            a.key = e.name;
            a.value = e.value;
            out.push_back(a);
            return;
        }
        case WindowEventType::FocusLost:
            out.push_back({T::FocusLost});
            return;
        case WindowEventType::FocusGained:
            out.push_back({T::FocusGained});
            return;
        // These yield no input. They are listed instead of covered by a default, so a compiler can
        // warn about an event type left out of the switch.
        case WindowEventType::MouseWheel:
        case WindowEventType::ControllerAdded:
        case WindowEventType::ControllerRemoved:
            return;
    }
}

}  // namespace sc::app
