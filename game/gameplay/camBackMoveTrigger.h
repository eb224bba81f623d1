#pragma once
// Level content: the truck passing it pulls the main camera far back (entry trigger) or lets it
// come close again (exit trigger).
#include "platform/core/Component.h"

namespace game {

class camBackMoveTrigger : public sc::Component {
  public:
    bool isExitTrigger = false;  // false: starts a pull-back stretch; true: ends it

    static void Reflect(sc::TypeBuilder<camBackMoveTrigger>& t);

    void Start() override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;

    void setDefalutCamPos();
};

}  // namespace game
