#pragma once
// An enemy shot. It sits on a child of the shot's root (the object the enemy creates), moves in a
// straight line along its right axis, looks a short 2D ray ahead each frame, hurts the truck by 1
// on contact, shows an impact effect one frame later and removes the root.
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace game {

class enemyBullet : public sc::Component {
  public:
    static constexpr float kDamage = 1;  // truck health per hit

    sc::LayerMask layerMask;   // what the ray can hit
    float RaycastAdvance = 2;  // ray length in steps
    float lifeTime = 5;        // s
    float force = -100;        // world units per second along the own right axis
    gamePlayHandler::effectTypes fxType = gamePlayHandler::effectTypes::Sniper;  // picks the impact

    static void Reflect(sc::TypeBuilder<enemyBullet>& t);

    void Start() override;
    void Update() override;

    // The impact template for a weapon kind; nullptr for a value outside the kinds.
    static const sc::TemplateRef* impactTemplate(const gamePlayHandler& level,
                                                 gamePlayHandler::effectTypes kind);

  private:
    sc::SceneObject& root() const;
    void OnProjectileDestroy();

    sc::RaycastHit2D hitPoint;
    bool isHit = false;
    float timer = 0;  // s, age
    bool isFXSpawned = false;
    sc::Ref<sc::SceneObject> impactEffect;
};

}  // namespace game
