#pragma once
// The boss's health bar: a bar over the big robot, shown while the truck is in its fight (closer
// on x than the boss shoots) and until the robot has fallen; its fill shrinks from the right with
// the boss's health, from the health it started with.
#include "platform/core/Component.h"

namespace game {

class bigRoboController;

class BossHealthBar : public sc::Component {
  public:
    static constexpr float kShownAfterDeath = 1.5f;  // s the empty bar stays once the boss dies

    sc::Ref<sc::SceneObject> boss;  // the object carrying the bigRoboController
    sc::Ref<sc::SceneObject> bar;   // switched on while the fight is on
    sc::Ref<sc::SceneObject> fill;  // scaled along x to the health left
    float fullHealth = 0;           // the boss's health at the start; 0: taken at Start
    float fillWidth = 4;            // world units of the fill at full health

    static void Reflect(sc::TypeBuilder<BossHealthBar>& t);

    void Start() override;
    void LateUpdate() override;

    // The share of the bar filled, 0..1.
    float filled() const;
    bool shown() const;

  private:
    bigRoboController* controller() const;
    float sinceDeath_ = 0;  // s since the boss died
};

}  // namespace game
