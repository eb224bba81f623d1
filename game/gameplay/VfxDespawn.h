#pragma once
// Removes its object a fixed time after its first frame: muzzle flashes, impacts, short effects.
#include "platform/core/Component.h"

namespace game {

class VfxDespawn : public sc::Component {
  public:
    float DespawnDelay = 1;  // s

    static void Reflect(sc::TypeBuilder<VfxDespawn>& t) {
        t.field("DespawnDelay", &VfxDespawn::DespawnDelay);
    }

    void Start() override;
};

}  // namespace game
