/*
 * Builds a still copy of a truck from its template. Awake instantiates the template under a
 * switched-off holder, measures each visible mesh's pose relative to the template's root, creates
 * one plain child per mesh, and destroys the holder. The copies are flat: every part hangs
 * directly under this object, so each pose must already contain those of its former parents.
 */
#include "game/screens/TruckModel.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

// Scale applies first, then rotation, then position; the defaults leave a point unchanged.
struct Pose {
    sc::Vec3 position{0.0f};
    sc::Quat rotation{1, 0, 0, 0};
    sc::Vec3 scale{1.0f};
};

// The pose of `object` in the frame of `root`, one of its ancestors.
Pose poseIn(const sc::SceneObject& object, const sc::SceneObject& root) {
    std::vector<const sc::SceneObject*> chain;
    for (const sc::SceneObject* o = &object; o && o != &root; o = o->parent())
        chain.push_back(o);
    Pose pose;
    // Walks from just below the root down to the object. A parent at (3,0,0) with scale 2 and a
    // child at (0,1,0) give (3,2,0). The root's own transform is left out, so the root itself gets
    // the default pose.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const sc::Transform& t = (*it)->transform();
        pose.position += pose.rotation * (pose.scale * t.localPosition());
        pose.rotation = pose.rotation * t.localRotation();
        pose.scale *= t.localScale();
    }
    return pose;
}

// The fire and aim points are markers the truck hides on its first frame, not part of its look.
bool isMarker(const sc::SceneObject& object, const sc::SceneObject& root) {
    // Checks the parents too, so a mesh nested under a marker is skipped with it.
    for (const sc::SceneObject* o = &object; o && o != &root; o = o->parent()) {
        const std::string_view name = o->name();
        if (name == "AimPoints" || name.starts_with("FirePoint")) return true;
    }
    return false;
}

}  // namespace

void TruckModel::Awake() {
    if (!truck) return;
    sc::Runtime& rt = gameObject().runtime();
    sc::SceneObject* holder = rt.createObject("TruckModelSource", &gameObject());
    holder->SetActive(false);  // the instance's components never wake
    sc::SceneObject* source = rt.Instantiate(truck, holder);
    if (!source) {
        rt.Destroy(holder);
        return;
    }
    std::vector<sc::MeshRenderer*> meshes;
    source->GetComponentsInChildren(meshes, true);
    struct Part {
        const sc::MeshRenderer* mesh;
        Pose pose;
    };
    std::vector<Part> parts;
    float ground = 0.0f;  // the tyres' lowest point below the truck's origin
    for (const sc::MeshRenderer* mesh : meshes) {
        const sc::SceneObject& part = mesh->gameObject();
        if (!mesh->enabled() || isMarker(part, *source)) continue;
        parts.push_back({mesh, poseIn(part, *source)});
        const Pose& pose = parts.back().pose;
        // A tyre centred at y -1.5 with radius 0.5 and scale 1 gives -2, and every part is later
        // raised by 2. Starting from 0, ground never becomes positive, so parts are never lowered.
        if (part.name() == "Tyre")
            ground = std::min(ground, pose.position.y - mesh->shape.radius * pose.scale.y);
    }
    for (const Part& p : parts) {
        sc::SceneObject* copy = rt.createObject(p.mesh->gameObject().name(), &gameObject());
        copy->transform().setLocalPosition(p.pose.position - sc::Vec3(0.0f, ground, 0.0f));
        copy->transform().setLocalRotation(p.pose.rotation);
        copy->transform().setLocalScale(p.pose.scale);
        auto* renderer = copy->AddComponent<sc::MeshRenderer>();
        renderer->shape = p.mesh->shape;
        renderer->material = p.mesh->material;
    }
    // Only now, because the parts point at the source's renderers until the last copy is made.
    rt.Destroy(holder);
}

}  // namespace game
