#pragma once
// The save point: records where a crashed truck is put back, and turns its markers green.
#include "platform/core/Component.h"

namespace game {

class BikeTrigger : public sc::Component {
  public:
    enum class triggerType { isSavePoint = 0, isStar = 1 };

    sc::Ref<sc::SceneObject> savepointPinkColor;  // each with a particle effect
    sc::Ref<sc::SceneObject> savepointBaseColor;
    sc::Ref<sc::SceneObject> tempCube;
    triggerType Type = triggerType::isSavePoint;

    static void Reflect(sc::TypeBuilder<BikeTrigger>& t);

    void Start() override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;
};

}  // namespace game
