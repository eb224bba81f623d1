/*
 * Offers stateless helpers for the robots: the death is split into startDying and fall, and the
 * caller keeps their order and the delays between them.
 */
#include "game/enemies/RoboParts.h"

#include "game/enemies/EnemyWreck.h"
#include "game/gameplay/Blast.h"
#include "game/gameplay/TruckController.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void RoboParts::hideMarkers(const std::vector<sc::Ref<sc::SceneObject>>& markers) {
    for (const sc::Ref<sc::SceneObject>& marker : markers) {
        if (!marker) continue;
        // The marker object stays active, so its transform can still be read.
        if (auto* mesh = marker->GetComponent<sc::MeshRenderer>()) mesh->setEnabled(false);
    }
}

void RoboParts::crossFade(sc::Animation* animation, const char* clip) {
    if (animation) animation->CrossFade(clip);
}

void RoboParts::startDying(sc::SceneObject& robot, sc::Animation* animation, float blastSize) {
    crossFade(animation, "DyingArmed");
    // For a robot at (10, 2, 0) the blast appears at (10, 3.5, 0).
    Blast::show(robot.transform().position() + sc::Vec3(0, 1.5f, 0), blastSize);
}

sc::SceneObject* RoboParts::truckObject() {
    TruckController* truck = TruckController::Instance();
    return truck ? &truck->gameObject() : nullptr;
}

sc::SceneObject* RoboParts::truckAimPoint() {
    constexpr int kAimChild = 7;
    sc::SceneObject* truck = truckObject();
    if (!truck) return nullptr;
    // The child is picked by position, so reordering the truck's children changes what seekers aim
    // at.
    sc::SceneObject* child = truck->transform().GetChild(kAimChild);
    return child ? child : truck;
}

void RoboParts::fall(sc::SceneObject& robot, const sc::Vec3& boxSize) {
    // The collider is sized before the body is added, so the body starts with its final shape.
    robot.AddComponent<sc::BoxCollider>()->size = boxSize;
    robot.AddComponent<sc::Rigidbody>();
}

}  // namespace game
