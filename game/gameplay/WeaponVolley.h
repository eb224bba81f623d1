#pragma once
// One volley of the current weapon kind from every fire point of a truck: the shot, beam or flame
// and the muzzle flash, each turned towards its aim point or a live spaceship. The level truck and
// the garage truck fire the same way.
#include <vector>

#include "platform/core/Object.h"

namespace sc {
class SceneObject;
}

namespace game {

class gamePlayHandler;

class WeaponVolley {
  public:
    // `projectile` and `muzzle` end up naming the objects created last. `logShipAim` writes the
    // line the garage copy writes when it turns a shot towards the spaceship.
    static void fire(const gamePlayHandler& level, const std::vector<sc::Ref<sc::SceneObject>>& firePoints,
                     const std::vector<sc::Ref<sc::SceneObject>>& aimPoints,
                     sc::Ref<sc::SceneObject>& projectile, sc::Ref<sc::SceneObject>& muzzle, bool logShipAim);
};

}  // namespace game
