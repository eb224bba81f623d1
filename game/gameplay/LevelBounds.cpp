/*
 * Merges the boxes of the track's colliders into one and tests positions against it, widened by
 * fixed margins.
 */
#include "game/gameplay/LevelBounds.h"

#include <algorithm>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics2d/Collider2D.h"

namespace game {

std::optional<LevelBounds> LevelBounds::ofTrack(const sc::Runtime& runtime) {
    std::optional<LevelBounds> found;
    std::vector<sc::Collider2D*> colliders;
    for (std::size_t i = 0; i < runtime.rootCount(); ++i) {
        const sc::SceneObject& root = runtime.rootAt(i);
        // A theme switches off the roots of the levels it does not play.
        if (root.isDestroying() || !root.activeSelf()) continue;
        colliders.clear();
        root.GetComponentsInChildren(colliders, true);
        for (const sc::Collider2D* collider : colliders) {
            if (!collider->gameObject().CompareTag("Path")) continue;
            const sc::Bounds2D b = collider->bounds();
            // The first box is taken as it is. Growing from a zero box would pull the origin into
            // the bounds of a track that lies elsewhere.
            if (!found) {
                found = LevelBounds{b};
                continue;
            }
            found->track.min = glm::min(found->track.min, b.min);
            found->track.max = glm::max(found->track.max, b.max);
        }
    }
    return found;
}

// With the lowest track at y = -10, a truck is out below -25; exactly on a margin still counts as
// inside.
bool LevelBounds::outside(sc::Vec2 position) const {
    return position.y < track.min.y - kBelowMargin || position.x < track.min.x - kSideMargin ||
           position.x > track.max.x + kSideMargin;
}

}  // namespace game
