#pragma once
// The flame of FlameRed: like a beam, but its reach grows frame by frame, and when stopped it
// keeps burning for one second while its light fades out.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace sc {
class Light;
class ParticleSystem;
}  // namespace sc

namespace game {

class VfxFlameThrower : public sc::Component {
  public:
    sc::Ref<sc::Light> pLight;
    sc::Ref<sc::ParticleSystem> heat;  // heat shimmer, stopped with the flame
    int lightState = 0;                // -1 while the light fades out
    bool despawn = false;              // false for the one frame after the stop event
    sc::Ref<sc::ParticleSystem> ps;    // the flame's own particles
    sc::RaycastHit2D hitPoint;
    int beamPosIndex = 0;
    float MaxBeamLength = 10;  // world units
    bool OneShot = false;
    float beamLength = 1;  // world units, current reach
    sc::Vec3 direction{0, 0, 1};

    static void Reflect(sc::TypeBuilder<VfxFlameThrower>& t);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void destroyObj();

  private:
    void rayStep();
    void lightStep();
    void fade();

    sc::Event<>::Handle stopHandle_ = 0;
};

}  // namespace game
