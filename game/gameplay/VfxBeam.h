#pragma once
// One continuous player beam (PlasmaBeam, PlasmaBeamHeavy, LightningGun): it stays on its fire
// point, reaches up to its full length, hits whatever its ray meets every frame and removes
// itself on the truck's stop event.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace sc {
class LineRenderer;
}

namespace game {

class VfxBeam : public sc::Component {
  public:
    bool OneShot = false;                 // a fixed decoration that never casts its ray
    std::vector<std::string> BeamFrames;  // texture names; the first is used when AnimateUV is off
    float MaxBeamLength = 10;             // world units
    bool AnimateUV = false;               // scroll the beam texture
    float UVTime = 1;                     // texture units per second
    sc::Ref<sc::SceneObject> rayImpact;   // placed at the beam's end every frame, may be empty
    sc::Ref<sc::SceneObject> rayMuzzle;   // placed at its start every frame, may be empty
    sc::Ref<sc::LineRenderer> lineRenderer;
    sc::RaycastHit2D hitPoint;
    float beamLength = 0;         // world units, visible now
    float initialBeamOffset = 0;  // texture units, random in 0..5
    int beamPosIndex = 0;         // the truck's fire point this beam follows
    sc::Vec3 direction{0, 0, 1};  // of the last ray

    static void Reflect(sc::TypeBuilder<VfxBeam>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void destroyObj();

  private:
    void rayStep();

    sc::Event<>::Handle stopHandle_ = 0;  // subscription to the truck's destroyPlasma
};

}  // namespace game
