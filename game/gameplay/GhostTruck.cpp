/*
 * Copies the visible meshes of a truck under three part objects and moves those parts along a
 * recorded run. build fills the parts, the renderers and their own alphas once, then applies a
 * first pose and fade; LateUpdate repeats that pair with the level clock. pose has to come before
 * fade, because fade measures the distance from the body position that pose has just set. The
 * lists meshes_ and meshAlpha_ share one index, so an entry added to one needs its partner in the
 * other.
 */
#include "game/gameplay/GhostTruck.h"

#include <algorithm>

#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

// A pale blue wash over the truck's own colours, so the ghost reads as a ghost also in the sun.
constexpr sc::Color kWash{0.55f, 0.85f, 1.0f, 1.0f};
constexpr float kWashAmount = 0.5f;

sc::SceneMaterial ghostly(sc::SceneMaterial material) {
    sc::Color& c = material.color;
    c.r += (kWash.r - c.r) * kWashAmount;
    c.g += (kWash.g - c.g) * kWashAmount;
    c.b += (kWash.b - c.b) * kWashAmount;
    return material;
}

// Which part a mesh of the truck moves with: the wheel it sits under, else the body.
std::size_t partOf(const sc::SceneObject& object, const TruckController& truck) {
    for (const sc::SceneObject* o = &object; o; o = o->parent()) {
        if (o == truck.backWheel2D.get()) return GhostPose::kBackWheel;
        if (o == truck.frontWheel2D.get()) return GhostPose::kFrontWheel;
    }
    return GhostPose::kBody;
}

}  // namespace

void GhostTruck::Reflect(sc::TypeBuilder<GhostTruck>& t) {
    t.field("alpha", &GhostTruck::alpha_);
}

void GhostTruck::build(const TruckController& model, GhostTrack track) {
    track_ = std::move(track);
    sc::Runtime& runtime = gameObject().runtime();
    const sc::SceneObject* sources[3] = {&model.gameObject(), model.backWheel2D.get(),
                                         model.frontWheel2D.get()};
    for (std::size_t p = 0; p < 3; ++p) {
        static constexpr const char* kNames[3] = {"Body", "BackWheel", "FrontWheel"};
        // All three parts are made even when the model lacks a wheel, because pose refuses to run
        // with any other count.
        parts_.emplace_back(runtime.createObject(kNames[p], &gameObject()));
    }
    std::vector<sc::MeshRenderer*> renderers;
    model.gameObject().GetComponentsInChildren(renderers);
    for (const sc::MeshRenderer* source : renderers) {
        if (!source->enabled()) continue;  // the fire and aim markers are hidden
        const sc::SceneObject& from = source->gameObject();
        const std::size_t p = partOf(from, model);
        const sc::SceneObject* anchor = sources[p] ? sources[p] : sources[0];
        // The mesh's pose relative to its part, as the truck stands now.
        const sc::Quat partTurn = glm::inverse(anchor->transform().rotation());
        // The mesh hangs directly under its part, without the objects that lay between them in the
        // model. Undoing the part's turn gives the local offset: with the part turned 90°
        // counter-clockwise, a mesh one unit above it in the world lies at local (1, 0).
        sc::SceneObject* mesh = runtime.createObject(from.name(), parts_[p].get());
        mesh->setLayer(from.layer());
        mesh->transform().setLocalPosition(partTurn *
                                           (from.transform().position() - anchor->transform().position()));
        mesh->transform().setLocalRotation(partTurn * from.transform().rotation());
        // The world scale makes up for the scales of the parents that the copy no longer has.
        mesh->transform().setLocalScale(from.transform().lossyScale());
        auto* renderer = mesh->AddComponent<sc::MeshRenderer>();
        renderer->shape = source->shape;
        renderer->material = ghostly(source->material);
        meshes_.emplace_back(renderer);
        // Kept unscaled, so that each fade starts from the mesh's own alpha and does not multiply
        // onto the last one.
        meshAlpha_.push_back(source->material.color.a);
    }
    for (const sc::Ref<sc::SceneObject>& part : parts_)
        part->setLayer(model.gameObject().layer());
    pose(0);
    fade();
}

void GhostTruck::LateUpdate() {
    const gamePlayHandler* level = gamePlayHandler::Instance();
    // Without a level the ghost stands at the start of its run.
    pose(level ? level->clockTime() : 0.0f);
    fade();
}

void GhostTruck::pose(float clockTime) {
    if (track_.samples.empty() || parts_.size() != 3) return;
    const GhostPose now = track_.poseAt(clockTime, cursor_);
    for (std::size_t p = 0; p < 3; ++p) {
        if (sc::SceneObject* part = parts_[p].get())
            part->transform().setPositionAndRotation(now.parts[p].position,
                                                     sc::quatFromZ(now.parts[p].angle));
    }
}

void GhostTruck::fade() {
    float alpha = kAlpha;
    const TruckController* truck = TruckController::Instance();
    const sc::SceneObject* body = parts_.empty() ? nullptr : parts_[GhostPose::kBody].get();
    if (truck && body) {
        // Only the distance in the x-y plane counts; a difference in depth does not bring the
        // ghost back.
        const sc::Vec3 gap = truck->transform().position() - body->transform().position();
        const float d = glm::length(sc::Vec2(gap.x, gap.y));
        // An S-shaped ramp from 0 to 1 between the two distances, flat at both ends. At d = 4.25,
        // f is 2.75 / 5.5 = 0.5, the curve gives 0.5 and alpha becomes 0.25.
        const float f = std::clamp((d - kFadeNear) / (kFadeFar - kFadeNear), 0.0f, 1.0f);
        alpha = kAlpha * f * f * (3 - 2 * f);
    }
    // alpha_ starts at -1, which no fade can produce, so the first call gets through and sets
    // every mesh.
    if (alpha == alpha_) return;
    alpha_ = alpha;
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        if (sc::MeshRenderer* mesh = meshes_[i].get()) {
            mesh->material.color.a = meshAlpha_[i] * alpha;
            // Fully faded: not drawn at all rather than drawn clear.
            mesh->setEnabled(alpha > 0);
        }
    }
}

}  // namespace game
