/*
 * Plays keyframed clips by writing the transforms of the objects their tracks name. Play and
 * CrossFade look a clip up by name and pass its index to begin, which finds each track's object
 * and records its pose. From the next frame on, Update passes the frame's time to advance, and
 * apply samples the tracks and sets the transforms. targets_ runs parallel to the current clip's
 * tracks and current_ is an index into clips, so that list must not be reordered or shortened
 * while a clip plays.
 */
#include "platform/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace sc {

void Animation::Reflect(TypeBuilder<Animation>& t) {
    t.field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .op("Play", &Animation::Play)
        .op("CrossFade", &Animation::crossFadeOp)
        .op("Stop", &Animation::Stop);
}

int Animation::findClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Animation::Play(std::string_view name) {
    const int index = findClip(name);
    if (index < 0) {
        log::error("Animation.Play: no clip \"" + std::string(name) + "\" on " + gameObject().path());
        return false;
    }
    begin(index, 0.0f);
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeTime) {
    const int index = findClip(name);
    if (index < 0) {
        log::error("Animation.CrossFade: no clip \"" + std::string(name) + "\" on " + gameObject().path());
        return false;
    }
    // A clip still fading in fails this test and restarts from the present pose. Play leaves both
    // fade values at 0, so a clip it began passes.
    if (index == current_ && fadeElapsed_ >= fadeTime_) return true;  // already playing it
    begin(index, std::max(fadeTime, 0.0f));
    return true;
}

void Animation::Stop() {
    current_ = -1;
    targets_.clear();
}

bool Animation::IsPlaying(std::string_view name) const {
    return current_ >= 0 && clips[static_cast<std::size_t>(current_)].name == name;
}

void Animation::begin(int index, float fadeTime) {
    current_ = index;
    time_ = 0.0f;
    fadeTime_ = fadeTime;
    fadeElapsed_ = 0.0f;
    startFrame_ = Time::frameCount();
    targets_.clear();
    for (const AnimationTrack& track : clips[static_cast<std::size_t>(index)].tracks) {
        Target target;
        SceneObject* object = track.path.empty() ? &gameObject() : transform().Find(track.path);
        if (!object) log::error("Animation: no object \"" + track.path + "\" below " + gameObject().path());
        target.object = object;
        if (object) {
            const Transform& t = object->transform();
            target.fromVector =
                track.property == AnimationProperty::LocalScale ? t.localScale() : t.localPosition();
            target.fromRotation = t.localRotation();
        }
        // Pushed even when no object was found, so that targets_[i] still belongs to tracks[i].
        targets_.push_back(target);
    }
    // Without a fade the first pose shows at once; with one the weight would still be 0 here.
    if (fadeTime_ <= 0.0f) apply();
}

void Animation::Start() {
    // A clip begun before Start runs is left playing.
    if (!playAutomatically || clips.empty() || current_ >= 0) return;
    Play(clip.empty() ? std::string_view(clips.front().name) : std::string_view(clip));
}

void Animation::Update() {
    if (Time::frameCount() == startFrame_) return;
    advance(Time::deltaTime());
}

void Animation::advance(float dt) {
    if (current_ < 0) return;
    time_ += dt;
    fadeElapsed_ += dt;
    // Posing comes before the end test, so a 1 s clip that reaches 1.03 s is set to its pose at 1
    // s and only then stopped.
    apply();
    const AnimationClipData& data = clips[static_cast<std::size_t>(current_)];
    if (!data.loop && time_ >= data.length) Stop();
}

void Animation::apply() {
    const AnimationClipData& data = clips[static_cast<std::size_t>(current_)];
    // The floor keeps fmod from a zero divisor, which would give NaN.
    const float length = std::max(data.length, 1e-4f);
    const float at = data.loop ? std::fmod(time_, length) : std::min(time_, length);
    const float w = fadeTime_ > 0.0f ? std::min(fadeElapsed_ / fadeTime_, 1.0f) : 1.0f;
    for (std::size_t i = 0; i < data.tracks.size() && i < targets_.size(); ++i) {
        SceneObject* object = targets_[i].object.get();
        if (!object) continue;
        const AnimationTrack& track = data.tracks[i];
        const Vec3 value = track.sample(at);
        Transform& t = object->transform();
        switch (track.property) {
            case AnimationProperty::LocalPosition:
                t.setLocalPosition(glm::mix(targets_[i].fromVector, value, w));
                break;
            case AnimationProperty::LocalScale:
                t.setLocalScale(glm::mix(targets_[i].fromVector, value, w));
                break;
            case AnimationProperty::LocalRotation:
                // Keys are interpolated as Euler angles first, so 0 to 270 degrees passes through
                // 135; slerp only blends from the recorded pose.
                t.setLocalRotation(glm::slerp(targets_[i].fromRotation, quatFromEuler(value), w));
                break;
        }
    }
}

}  // namespace sc
