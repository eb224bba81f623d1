#include "game/gameplay/LostDebris.h"

#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/physics3d/Rigidbody.h"

namespace game {

int LostDebris::removeBelow(sc::Runtime& runtime, float killY) {
    const auto* world = runtime.subsystem<sc::Physics3DWorld>();
    if (!world) return 0;
    int removed = 0;
    std::vector<sc::Collider*> colliders;
    // Destroys only mark: the list stays as it is until the bodies leave at the end of the frame.
    for (sc::Rigidbody* body : world->bodies()) {
        if (body->isKinematic || body->isDestroying()) continue;
        sc::SceneObject& piece = body->gameObject();
        if (piece.transform().position().y >= killY) continue;
        // Its colliders would stay behind in the world as fixed shapes.
        colliders.clear();
        piece.GetComponentsInChildren(colliders, true);
        for (sc::Collider* collider : colliders) {
            if (collider->attachedRigidbody() == body) runtime.Destroy(collider);
        }
        runtime.Destroy(body);
        ++removed;
    }
    return removed;
}

}  // namespace game
