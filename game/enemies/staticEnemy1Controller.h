#pragma once
// A fixed gun turret: one shot per fire point every interval while the truck is within range
// on x.
#include "game/enemies/GunEnemy.h"

namespace game {

class staticEnemy1Controller : public GunEnemy {
  public:
    static staticEnemy1Controller* Instance();
    static void resetClassState();
    static void Reflect(sc::TypeBuilder<staticEnemy1Controller>& t);

    void Awake() override;
    // The truck weapon's volley from this turret's fire points; nothing in the game calls it.
    void Fire2() { weaponVolley(); }

  private:
    static inline sc::Ref<staticEnemy1Controller> instance_;
};

}  // namespace game
