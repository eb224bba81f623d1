#pragma once
// Creating enemy shots from their templates. A robot sets the speed of the enemy bullet of its
// shot template once at its first frame, and that speed holds for every later shot made from the
// same template by any enemy; the templates themselves are immutable, so the speed is kept here.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"

namespace sc {
class SceneObject;
class Prototype;
}  // namespace sc

namespace game {

class enemyBullet;

class EnemyShot {
  public:
    // Every later shot of `shotTemplate` flies with `force` (world units per second).
    static void setTemplateForce(const sc::TemplateRef& shotTemplate, float force);
    // An instance of `shotTemplate` at `position`, unrotated; nullptr for an empty template.
    static sc::SceneObject* spawn(const sc::TemplateRef& shotTemplate, const sc::Vec3& position);
    // The enemy bullet among the shot's children (or on the shot itself), or nullptr.
    static enemyBullet* bulletOf(sc::SceneObject& shot);
    // Shots and beams the enemies have fired since the class state was last reset (the level
    // report's "shots at the truck"). A beam counts once when it is made, however long it lasts.
    static int firedCount() { return fired_; }
    static void countBeam() { ++fired_; }
    static void resetClassState();

  private:
    static inline std::vector<std::pair<std::shared_ptr<const sc::Prototype>, float>> templateForces_;
    static inline int fired_ = 0;
};

}  // namespace game
