#pragma once
// Keyframed clips as scene files write them: each track moves one property of one object below
// the animated one (path "" is the object itself), keys linearly interpolated in time.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace sc {

enum class AnimationProperty { LocalPosition, LocalRotation, LocalScale };

struct AnimationKey {
    float time = 0.0f;  // s from the start of the clip
    Vec3 value{0.0f};   // world units, Euler degrees (z, then x, then y) or scale factors

    static void Reflect(TypeBuilder<AnimationKey>& t) {
        t.field("time", &AnimationKey::time).field("value", &AnimationKey::value);
    }
};

struct AnimationTrack {
    std::string path;
    AnimationProperty property = AnimationProperty::LocalPosition;
    std::vector<AnimationKey> keys;  // in time order

    // The value at `time`: held before the first key and after the last.
    Vec3 sample(float time) const;

    static void Reflect(TypeBuilder<AnimationTrack>& t) {
        t.field("path", &AnimationTrack::path)
            .field("property", &AnimationTrack::property)
            .field("keys", &AnimationTrack::keys);
    }
};

struct AnimationClipData {
    std::string name;
    float length = 1.0f;  // s
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    static void Reflect(TypeBuilder<AnimationClipData>& t) {
        t.field("name", &AnimationClipData::name)
            .field("length", &AnimationClipData::length)
            .field("loop", &AnimationClipData::loop)
            .field("tracks", &AnimationClipData::tracks);
    }
};

}  // namespace sc
