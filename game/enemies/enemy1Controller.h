#pragma once
// A wheeled gun carrier: a body on two wheel joints, firing one shot per fire point every
// interval while the truck is within range on x. Its turn-over sensor can also wreck it.
#include "game/enemies/GunEnemy.h"

namespace game {

class enemy1Controller : public GunEnemy {
  public:
    static enemy1Controller* Instance();
    static void resetClassState();
    static void Reflect(sc::TypeBuilder<enemy1Controller>& t);

    void Awake() override;
    // Sheds both wheel joints, the body's box collider and 2D body and both wheels' 2D parts.
    void crashTruck(sc::SceneObject* obstacle) override;
    // The truck weapon's volley from this carrier's fire points; nothing in the game calls it.
    void Fire2() { weaponVolley(); }

  private:
    static inline sc::Ref<enemy1Controller> instance_;
};

}  // namespace game
