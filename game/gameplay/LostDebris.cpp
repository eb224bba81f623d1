#include "game/gameplay/LostDebris.h"

#include "platform/core/Runtime.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/physics3d/Rigidbody.h"

namespace game {

int LostDebris::removeBelow(sc::Runtime& runtime, float killY) {
    const auto* world = runtime.subsystem<sc::Physics3DWorld>();
    if (!world) return 0;
    int removed = 0;
    // Destroys only mark: the list stays as it is until the bodies leave at the end of the frame.
    for (sc::Rigidbody* body : world->bodies()) {
        if (body->isKinematic || body->isDestroying()) continue;
        sc::SceneObject& piece = body->gameObject();
        if (piece.isDestroying() || piece.transform().position().y >= killY) continue;
        runtime.Destroy(&piece);
        ++removed;
    }
    return removed;
}

}  // namespace game
