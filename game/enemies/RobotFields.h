#pragma once
// The fields both robots have and the one list that registers them. Each robot's Reflect starts
// with this list, then adds its own fields; `crouch` follows them there, so the field order the
// world dump shows stays as it was.
#include <vector>

#include "game/gameplay/Damageable.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/physics2d/Limits2D.h"

namespace sc {
class Animation;
}

namespace game {

class RobotFields : public sc::Component, public Damageable {
  public:
    sc::TemplateRef bullet2D;
    std::vector<sc::Ref<sc::SceneObject>> m_FireTransform;
    std::vector<sc::Ref<sc::SceneObject>>
        FireTransformDirectionObjs;  // only hidden or faced, never fired from
    float nextBulletSpawnTime = 0;   // s between shots
    float Health = 0;
    float maxDistanceToShoot = 40;  // world units, on x
    float force = 100;              // speed of its shot template's bullets
    bool isDestroyed = false;
    sc::Ref<sc::Animation> roboAnim;
    bool shoot = false;  // ready to fire

  protected:
    template <class T>
    static sc::TypeBuilder<T>& reflectShared(sc::TypeBuilder<T>& t) {
        using R = RobotFields;
        return t.field("bullet2D", &R::bullet2D)
            .field("m_FireTransform", &R::m_FireTransform)
            .field("FireTransformDirectionObjs", &R::FireTransformDirectionObjs)
            .field("nextBulletSpawnTime", &R::nextBulletSpawnTime)
            .field("TimeToSpawn", &R::TimeToSpawn)
            .field("Health", &R::Health)
            .field("maxDistanceToShoot", &R::maxDistanceToShoot)
            .field("force", &R::force)
            .within(-sc::Limits2D::kMaxForce, sc::Limits2D::kMaxForce)
            .field("isDestroyed", &R::isDestroyed)
            .field("roboAnim", &R::roboAnim)
            .field("shoot", &R::shoot)
            .field("bulletCount", &R::bulletCount);
    }

    float TimeToSpawn = 0;  // s since the last shot or volley
    int bulletCount = 0;
    bool crouch = false;
    sc::Vec3 wreckSize_{1, 1, 1};
};

}  // namespace game
