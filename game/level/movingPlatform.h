#pragma once
// A trigger on a platform (a child of the platform object). The truck reaching it lifts the
// platform 30 units, closing in smoothly for the rest of the level; as an exit trigger
// (`isExitTrigger`) it lets go of the truck and switches itself off.
#include "platform/core/Component.h"

namespace game {

class movingPlatform : public sc::Component {
  public:
    sc::Vec3 offset{0, 0, 0};  // set by the content; the lift does not read it
    bool isExitTrigger = false;

    static void Reflect(sc::TypeBuilder<movingPlatform>& t);

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;

  private:
    bool moveToTop = false;     // the lift is running
    sc::Vec3 ftarget{0, 0, 0};  // lift target, built from the platform's local position
};

}  // namespace game
