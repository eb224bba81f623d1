#pragma once
// A short shake of a camera after a blast: an offset that dies away over `kDuration`, taken off
// again before it is worked out anew each frame, so the followers keep steering the camera's own
// position. Added to the drawing camera when a blast first needs it.
#include "platform/core/Component.h"

namespace game {

class CameraShake : public sc::Component {
  public:
    static constexpr float kDuration = 0.4f;   // s
    static constexpr float kAmplitude = 0.3f;  // world units per unit of blast size

    float strength = 0;  // world units at the start of the shake
    float elapsed = 0;   // s since it started

    static void Reflect(sc::TypeBuilder<CameraShake>& t);

    // Shakes the drawing camera by a blast of `size` (1: a crate stack); a stronger shake wins
    // over a weaker one still running.
    static void start(float size);
    // The offset `elapsed` s into a shake of `strength` world units; zero from kDuration on.
    static sc::Vec3 offsetAt(float strength, float elapsed);

    void LateUpdate() override;
    void OnDisable() override;

  private:
    sc::Vec3 applied_{0, 0, 0};  // the offset added to the camera last frame
};

}  // namespace game
