#pragma once
// A hidden trigger on the track that wakes its spaceship when the truck passes it.
#include "platform/core/Component.h"

namespace game {

class spaceShipTriggerCheck : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> spaceShipObj;

    static void Reflect(sc::TypeBuilder<spaceShipTriggerCheck>& t);

    void Awake() override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;
};

}  // namespace game
