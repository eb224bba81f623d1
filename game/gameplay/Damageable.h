#pragma once
// What the player's hit dispatch calls on an enemy or prop. The dispatch picks the component by its
// registered class name (the rows of the tag table), so gameplay never includes enemy headers.
#include <string_view>

#include "platform/core/SceneObject.h"

namespace game {

class Damageable {
  public:
    virtual ~Damageable() = default;
    // `strength` health points; a blast removes all remaining health (the big robot excepted).
    virtual void calculateDamage(float strength, bool totalBlast) = 0;
};

// The live component of `object` registered under `typeName`, or nullptr.
inline sc::Component* findComponentNamed(const sc::SceneObject& object, std::string_view typeName) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        sc::Component& c = object.componentAt(i);
        if (!c.isDestroying() && c.type().name == typeName) return &c;
    }
    return nullptr;
}

}  // namespace game
