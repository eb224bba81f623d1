#pragma once
// Makes a hidden path appear: the truck reaching the trigger grows the ray effect `Rays` from
// nothing to full size in 0.2 s, then switches `Path` on. One-shot.
#include "platform/core/Component.h"

namespace game {

class transPathTrigger : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> Rays;
    sc::Ref<sc::SceneObject> Path;

    static void Reflect(sc::TypeBuilder<transPathTrigger>& t);

    void Awake() override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;

  private:
    // The end of the ray growth, called by name when the tween completes.
    void visiblePath();
};

}  // namespace game
