#pragma once
// Reaching classes of other game folders by their registered names: the result screens, the pause
// screen, the hint controller, the ad manager and the spaceship are found, called and read through
// the registry, so gameplay links against none of them and works as soon as they register.
#include <string_view>

#include "platform/core/Component.h"

namespace game {

class NamedComponents {
  public:
    // The first live component registered as `typeName` in the loaded scenes, objects that are
    // switched off included (screens hide themselves when created); nullptr when there is none.
    static sc::Component* find(std::string_view typeName);

    // Calls the argument-free operation `op` on `component`; false when either is missing.
    static bool call(sc::Component* component, std::string_view op);
    static bool call(std::string_view typeName, std::string_view op) { return call(find(typeName), op); }

    // A field read by name; `fallback` when the component or a field of that name and kind is missing.
    static bool readBool(const sc::Component* component, std::string_view field, bool fallback);
    static int readInt(const sc::Component* component, std::string_view field, int fallback);
};

}  // namespace game
