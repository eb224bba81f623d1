#pragma once
// The turn-over sensor of a vehicle: a child of the vehicle's object that crashes the vehicle
// when it touches a surface tagged "Path". On the player's truck (`isMyPlayer`) it also marks
// the level as crashed; once that is set no sensor crashes anything.
#include "platform/core/Component.h"

namespace game {

class checkCrashing : public sc::Component {
  public:
    bool isMyPlayer = false;

    static void Reflect(sc::TypeBuilder<checkCrashing>& t);

    void OnTriggerEnter2D(sc::Collider2D& other) override;
    void OnCollisionEnter2D(const sc::Collision2D& collision) override;

  private:
    // Crashes the parent vehicle; the argument is not used.
    void checkPlayerNCrash(sc::SceneObject* destroyable);
};

}  // namespace game
