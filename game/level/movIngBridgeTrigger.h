#pragma once
// A trigger on a bridge (a child of the bridge object). The truck reaching it starts the bridge
// moving up and down between its height and 10 units above the trigger, one second each way, for
// the rest of the level; the trigger then switches itself off. As an exit trigger
// (`movingBridgeExitTrigger`) it lets go of the truck instead, on every entry.
#include "platform/core/Component.h"

namespace game {

class movIngBridgeTrigger : public sc::Component {
  public:
    bool movingBridgeExitTrigger = false;

    static void Reflect(sc::TypeBuilder<movIngBridgeTrigger>& t);

    void Awake() override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;
};

}  // namespace game
