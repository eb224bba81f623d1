#pragma once
// The beam turret's continuous plasma beam. Every frame it casts a 2D ray from its turret's fire
// point towards the truck: drawn up to what it meets (facing the truck) and hurting the truck by
// 0.1 in each frame the ray reaches it, or drawn at full length towards the aim point when it
// meets nothing. It places its muzzle and impact markers and switches off for good when the truck
// crashes; the turret destroys it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace sc {
class LineRenderer;
}

namespace game {

class VfxBeamEnemy : public sc::Component {
  public:
    static constexpr float kDamagePerFrame = 0.1f;  // truck health per rendered frame in the beam

    sc::LayerMask layerMask;  // what the ray can hit
    int fxType = 0;
    bool OneShot = false;                 // only scrolls its texture: no ray, no aim
    std::vector<std::string> BeamFrames;  // texture names; the first is used when AnimateUV is off
    float FrameStep = 0;                  // s per texture frame
    float beamScale = 1;
    float MaxBeamLength = 30;              // world units: ray length and the length drawn on a miss
    bool AnimateUV = false;                // scroll the texture along the beam
    float UVTime = 1;                      // texture widths per second
    sc::Ref<sc::SceneObject> rayImpact;    // marker at the far end, optional
    sc::Ref<sc::SceneObject> rayMuzzle;    // marker at the start, optional
    int beamPosIndex = 0;                  // the turret's fire point and aim point
    sc::Vec3 direction{0, 0, 0};           // towards the truck; z × 100, only x and y are used
    sc::Ref<sc::SceneObject> fromGameObj;  // the turret

    static void Reflect(sc::TypeBuilder<VfxBeamEnemy>& t);

    void Awake() override;
    void Update() override;

    void destroyObj();

    float length() const { return beamLength; }

  private:
    void Raycast();
    // Draws the beam `length` world units long: its own line and the lines below it (the core).
    void setDrawnLength(float length);

    sc::Ref<sc::LineRenderer> lineRenderer;  // draws in the beam's own space along +z
    sc::RaycastHit2D hitPoint;
    int frameNo = 0;
    int FrameTimerID = 0;
    float beamLength = 0;                                // world units drawn now
    float initialBeamOffset = 0;                         // texture scroll phase, random in 0..5
    std::vector<sc::Ref<sc::LineRenderer>> innerLines_;  // lines on objects below the beam's
};

}  // namespace game
