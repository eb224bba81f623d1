#pragma once
// Plays keyframed clips on the objects below its own, in game time. Play jumps to a clip;
// CrossFade blends from the pose the objects have at that moment into the clip over
// `fadeTime` seconds. A clip that does not loop holds its last pose and stops.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/AnimationClipData.h"

namespace sc {

class Animation : public Component {
  public:
    static constexpr float kDefaultFade = 0.3f;  // s, CrossFade called by name

    std::vector<AnimationClipData> clips;
    std::string clip;  // played on start when playAutomatically; empty: the first clip
    bool playAutomatically = true;

    static void Reflect(TypeBuilder<Animation>& t);

    // False (and logged) for an unknown clip.
    bool Play(std::string_view name);
    bool CrossFade(std::string_view name, float fadeTime = kDefaultFade);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return current_ >= 0; }
    // s into the playing clip.
    float time() const { return time_; }

    // Advances by `dt` seconds of game time and poses the objects; Update calls it.
    void advance(float dt);

    void Start() override;
    void Update() override;

  private:
    struct Target {
        Ref<SceneObject> object;
        Vec3 fromVector{0.0f};  // pose when a cross-fade began: position or scale
        Quat fromRotation{1, 0, 0, 0};
    };
    int findClip(std::string_view name) const;
    void begin(int index, float fadeTime);
    void apply();
    // CrossFade by name from buttons and scheduled calls, with the default fade.
    void crossFadeOp(std::string name) { CrossFade(name); }

    int current_ = -1;
    float time_ = 0.0f;
    float fadeTime_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    std::uint64_t startFrame_ = 0;  // a clip begun during a frame starts advancing the next one
    std::vector<Target> targets_;   // one per track of the current clip
};

}  // namespace sc
