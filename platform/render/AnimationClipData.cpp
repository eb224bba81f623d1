/*
 * Samples a track by scanning its time-ordered keys for the pair around the given time.
 */
#include "platform/render/AnimationClipData.h"

namespace sc {

Vec3 AnimationTrack::sample(float time) const {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& b = keys[i];
        if (time < b.time) {
            const AnimationKey& a = keys[i - 1];
            const float span = b.time - a.time;
            // Keys at 1 s and 3 s sampled at 1.5 s give w = 0.25.
            const float w = span > 0.0f ? (time - a.time) / span : 1.0f;
            return glm::mix(a.value, b.value, w);
        }
    }
    return keys.back().value;
}

}  // namespace sc
