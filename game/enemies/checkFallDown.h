#pragma once
// A zone below the track: the player's truck entering it has fallen off and crashes. The zone's
// mesh renderer marks it in the editor and is hidden at the first frame.
#include "platform/core/Component.h"

namespace game {

class checkFallDown : public sc::Component {
  public:
    static void Reflect(sc::TypeBuilder<checkFallDown>&) {}

    void Start() override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;

  private:
    // Crashes the truck of `destroyable` and marks the level as crashed.
    void checkPlayerNCrash(sc::SceneObject* destroyable);
};

}  // namespace game
