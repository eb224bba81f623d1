// Keyframed clips on child objects: interpolation, holding the last pose, looping, and a
// cross-fade that blends from the pose the objects had when it began.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/render/Animation.h"
#include "platform/render/RenderTypes.h"

using namespace sc;

namespace {

AnimationTrack track(std::string path, AnimationProperty property, std::vector<AnimationKey> keys) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = property;
    t.keys = std::move(keys);
    return t;
}

AnimationClipData clip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks) {
    AnimationClipData c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.tracks = std::move(tracks);
    return c;
}

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerRenderTypes();
        SceneObject* root = runtime.createObject("Robot");
        arm = runtime.createObject("Arm", root);
        animation = root->AddComponent<Animation>();
        animation->playAutomatically = false;
        // Rise lifts the arm from y 0 to 4 in one second. Out has a single key per track, so its
        // pose is the same at any time and a fade into it shows the blend alone. Spin goes from
        // scale 1 to 3 and back within two seconds.
        animation->clips = {
            clip("Rise", 1.0f, false,
                 {track("Arm", AnimationProperty::LocalPosition,
                        {{0.0f, Vec3(0, 0, 0)}, {1.0f, Vec3(0, 4, 0)}})}),
            clip("Out", 1.0f, false,
                 {track("Arm", AnimationProperty::LocalPosition, {{0.0f, Vec3(10, 0, 0)}}),
                  track("Arm", AnimationProperty::LocalRotation, {{0.0f, Vec3(0, 0, 90)}})}),
            clip("Spin", 2.0f, true,
                 {track("Arm", AnimationProperty::LocalScale,
                        {{0.0f, Vec3(1)}, {1.0f, Vec3(3)}, {2.0f, Vec3(1)}})}),
        };
    }
    // Each frame advances 0.1 s, so run(10) is one second of game time while timeScale is 1.
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.frame(0.1f);
    }

    Runtime runtime;
    SceneObject* arm = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, PlayInterpolatesKeysAndHoldsTheLastPoseWhenDone) {
    ASSERT_TRUE(animation->Play("Rise"));
    EXPECT_TRUE(animation->IsPlaying("Rise"));
    // Half a second is half way from 0 to 4.
    run(5);
    EXPECT_NEAR(arm->transform().localPosition().y, 2.0f, 1e-4f);
    // Thirteen frames make 1.3 s, past the clip's one second, so the last key's value has to stay
    // although the clip no longer counts as playing.
    run(8);
    EXPECT_NEAR(arm->transform().localPosition().y, 4.0f, 1e-4f);
    EXPECT_FALSE(animation->IsPlaying("Rise"));
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, LoopingClipWrapsAround) {
    animation->Play("Spin");
    run(25);  // 2.5 s: half a second into the second lap
    // 2.5 s wraps to 0.5 s, half way from scale 1 to 3, which is 2.
    EXPECT_NEAR(arm->transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_TRUE(animation->IsPlaying("Spin"));
}

TEST_F(AnimationTest, CrossFadeIsHalfWayBetweenThePoseItLeftAndTheClipMidway) {
    arm->transform().setLocalPosition(Vec3(0, 2, 0));
    ASSERT_TRUE(animation->CrossFade("Out", 1.0f));
    EXPECT_TRUE(animation->IsPlaying("Out"));
    EXPECT_NEAR(arm->transform().localPosition().y, 2.0f, 1e-4f);  // nothing jumps at the start
    // Half way through a one second fade, x between 0 and 10 gives 5, y between 2 and 0 gives 1,
    // and the turn reaches 45 of 90 degrees.
    run(5);
    const Vec3 p = arm->transform().localPosition();
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(arm->transform().localEulerAngles().z, 45.0f, 1e-2f);
    run(6);
    EXPECT_NEAR(arm->transform().localPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(arm->transform().localEulerAngles().z, 90.0f, 1e-2f);
}

TEST_F(AnimationTest, PlayJumpsStopFreezesAndUnknownClipsAreRefused) {
    animation->Play("Out");
    // No frame has run yet, so Play itself must have applied the pose at time zero.
    EXPECT_NEAR(arm->transform().localPosition().x, 10.0f, 1e-4f);
    animation->Stop();
    // This differs from the clip's pose, so a stopped clip that still wrote to the arm would show.
    arm->transform().setLocalPosition(Vec3(1, 1, 1));
    run(3);
    EXPECT_EQ(arm->transform().localPosition(), Vec3(1, 1, 1));
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, PlaysItsDefaultClipOnStartAndRunsInGameTime) {
    animation->playAutomatically = true;
    animation->clip = "Rise";
    run(1);
    EXPECT_TRUE(animation->IsPlaying("Rise"));
    runtime.clock().timeScale = 0;
    run(5);
    // Advancing by one frame would give 0.4, so the frame that starts the clip leaves it at time
    // zero, and five frames at timeScale 0 add nothing.
    EXPECT_NEAR(arm->transform().localPosition().y, 0.0f, 1e-4f);
}

TEST_F(AnimationTest, OperationsByNameReachPlayAndCrossFade) {
    const OpInfo* play = animation->type().findOp("CrossFade");
    ASSERT_NE(play, nullptr);
    // Only the clip name is passed; the operation has to work without a fade length.
    play->call(*animation, std::string("Spin"));
    EXPECT_TRUE(animation->IsPlaying("Spin"));
}

}  // namespace
