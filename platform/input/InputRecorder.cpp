/*
 * Turns each input event or UI command into one timeline entry, stamped with the frame passed in,
 * and appends it to the timeline. The event type decides which fields are filled: a name, a name
 * with a value, or an id with a canvas position. Entries must arrive in frame order, because
 * InputTimeline::add throws when a frame is lower than the one before it.
 */
#include "platform/input/InputRecorder.h"

#include "platform/input/InputNames.h"

namespace sc {

void InputRecorder::record(std::uint64_t frame, const InputEvent& event, const CanvasMapping& canvas) {
    using Type = InputEvent::Type;
    using Action = TimelineEntry::Action;
    TimelineEntry e;
    e.frame = frame;
    // InputSystem passes the mapping in force at this point of its queue, so an event behind a
    // Resize in the same frame is converted with the new window size.
    const Vec2 at = canvas.toCanvas(Vec2(event.x, event.y));
    auto named = [&](Action action, std::string name) {
        e.action = action;
        e.name = std::move(name);
    };
    auto valued = [&](Action action) {
        named(action, event.key);
        e.value = event.value;
    };
    auto placed = [&](Action action, int id) {
        e.action = action;
        e.id = id;
        e.x = at.x;
        e.y = at.y;
    };
    switch (event.type) {
        case Type::KeyDown:
            // The timeline parser takes key names in lower case, so a name such as "Space" has to
            // be stored as "space" to load again.
            named(Action::KeyDown, InputNames::keyName(event.key));
            break;
        case Type::KeyUp:
            named(Action::KeyUp, InputNames::keyName(event.key));
            break;
        case Type::PadButtonDown:
            named(Action::PadDown, event.key);
            break;
        case Type::PadButtonUp:
            named(Action::PadUp, event.key);
            break;
        case Type::AxisValue:
            valued(Action::Axis);
            break;
        case Type::PadAxis:
            valued(Action::PadAxis);
            break;
        case Type::TouchDown:
            placed(Action::PointerDown, event.pointer);
            break;
        case Type::TouchUp:
            placed(Action::PointerUp, event.pointer);
            break;
        case Type::TouchMove:
            placed(Action::PointerMove, event.pointer);
            break;
        case Type::MouseDown:
            placed(Action::MouseDown, event.pointer);
            break;
        case Type::MouseUp:
            placed(Action::MouseUp, event.pointer);
            break;
        case Type::MouseMove:
            // A move has no button. Any other id would be written as "button=N", which the parser
            // refuses after mouse-move.
            placed(Action::MouseMove, 0);
            break;
        case Type::Quit:
            e.action = Action::Quit;
            break;
        case Type::Resize:
        case Type::FocusLost:
        case Type::FocusGained:
            // Leaves before the add below, so these events put no entry in the timeline.
            return;
    }
    timeline_.add(std::move(e));
}

void InputRecorder::record(std::uint64_t frame, const UiCommand& command) {
    TimelineEntry e;
    e.frame = frame;
    e.name = command.path;
    switch (command.kind) {
        case UiCommand::Kind::Press:
            e.action = TimelineEntry::Action::UiPress;
            break;
        case UiCommand::Kind::Release:
            e.action = TimelineEntry::Action::UiRelease;
            break;
        case UiCommand::Kind::Click:
            e.action = TimelineEntry::Action::UiClick;
            break;
    }
    timeline_.add(std::move(e));
}

}  // namespace sc
