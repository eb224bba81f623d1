#pragma once
// A press on a UI button named by its object path, queued by the input timeline and carried out
// by the UI module, which takes the queue once per frame (InputSystem::takeUiCommands).
#include <string>

namespace sc {

struct UiCommand {
    enum class Kind { Press, Release, Click };
    Kind kind = Kind::Click;
    std::string path;  // "Canvas/Controls/MoveFront"
    bool operator==(const UiCommand&) const = default;
};

}  // namespace sc
