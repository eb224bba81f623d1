#pragma once
// The translucent truck that replays a stored run: a copy of the player's truck made of its
// meshes only (no body, collider, sound or script, untagged), posed every frame from the track at
// the level clock's time. It fades out as it comes near the player's truck, so it never hides
// the truck being driven.
#include <vector>

#include "game/gameplay/GhostTrack.h"
#include "platform/core/Component.h"

namespace sc {
class MeshRenderer;
}

namespace game {

class TruckController;

class GhostTruck : public sc::Component {
  public:
    static constexpr float kAlpha = 0.5f;     // opacity away from the player's truck
    static constexpr float kFadeNear = 1.5f;  // world units between the bodies: invisible
    static constexpr float kFadeFar = 7.0f;   // world units: full kAlpha

    static void Reflect(sc::TypeBuilder<GhostTruck>& t);

    // Makes the parts from the meshes of `model` (body and both wheels) and takes the run.
    void build(const TruckController& model, GhostTrack track);
    void LateUpdate() override;

    const GhostTrack& track() const { return track_; }
    // Part objects in GhostPose order: body, back wheel, front wheel.
    sc::SceneObject* part(std::size_t index) const {
        return index < parts_.size() ? parts_[index].get() : nullptr;
    }
    float alpha() const { return alpha_; }

  private:
    void pose(float clockTime);
    void fade();

    GhostTrack track_;
    std::size_t cursor_ = 0;
    std::vector<sc::Ref<sc::SceneObject>> parts_;
    std::vector<sc::Ref<sc::MeshRenderer>> meshes_;
    std::vector<float> meshAlpha_;  // each mesh's own alpha, scaled by the fade
    float alpha_ = -1;              // the fade last applied
};

}  // namespace game
