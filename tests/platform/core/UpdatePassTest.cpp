// The update passes visit only classes with a hook of their own; that must never skip one
// that has it, however it got it.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

using namespace sc;

namespace {

struct Counts {
    int fixed = 0, update = 0, late = 0;
};

class Counting : public Component {
  public:
    Counts counts;
    void FixedUpdate() override { ++counts.fixed; }
    void Update() override { ++counts.update; }
    void LateUpdate() override { ++counts.late; }
};
class Inheriting : public Counting {};  // the hooks come from a base between it and Component
class Hidden : public Component {
  public:
    Counts counts;

  private:
    void Update() override { ++counts.update; }
};
class Quiet : public Component {};

TEST(UpdatePassTest, EveryClassWithAHookOfItsOwnIsVisited) {
    registerComponent<Counting>("UpdatePassTest.Counting");
    registerComponent<Inheriting>("UpdatePassTest.Inheriting");
    registerComponent<Hidden>("UpdatePassTest.Hidden");
    registerComponent<Quiet>("UpdatePassTest.Quiet");
    EXPECT_TRUE(Registry::find<Inheriting>()->updates);
    EXPECT_TRUE(Registry::find<Hidden>()->updates);
    EXPECT_FALSE(Registry::find<Hidden>()->fixedUpdates);
    EXPECT_FALSE(Registry::find<Quiet>()->updates);
    EXPECT_FALSE(Registry::find<Quiet>()->lateUpdates);

    Runtime runtime;
    SceneObject* o = runtime.createObject("o");
    o->AddComponent<Quiet>();
    auto* counting = o->AddComponent<Counting>();
    auto* inheriting = o->AddComponent<Inheriting>();
    auto* hidden = o->AddComponent<Hidden>();
    runtime.clock().fixedDeltaTime = 0.02f;
    for (int i = 0; i < 5; ++i)
        runtime.frame(0.02f);
    for (const Counts* c : {&counting->counts, &inheriting->counts}) {
        EXPECT_EQ(c->update, 5);
        EXPECT_EQ(c->late, 5);
        EXPECT_GE(c->fixed, 4);
    }
    EXPECT_EQ(hidden->counts.update, 5);
}

}  // namespace
