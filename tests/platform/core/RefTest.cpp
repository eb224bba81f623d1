/*
 * Checks that a Ref reads as empty once its target is freed, whether it points to an object, a
 * component or a component's base class, and that other targets are unaffected.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace sc;
using sc::test::Recorder;

TEST(RefTest, ReadsEmptyOnceTheTargetIsFreed) {
    registerComponent<Recorder>("Recorder");
    Runtime runtime;
    SceneObject* o = runtime.createObject("A");
    Ref<SceneObject> objectRef(o);
    Ref<Recorder> componentRef(o->AddComponent<Recorder>());
    // Converted from the derived ref, it must follow the same component and empty together with
    // it.
    Ref<Component> baseRef = componentRef;
    ASSERT_TRUE(objectRef);
    ASSERT_EQ(baseRef.get(), componentRef.get());

    runtime.Destroy(o);
    runtime.frame(0.02f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);

    // A new object that reuses the freed slot is not mistaken for the old one.
    SceneObject* other = runtime.createObject("B");
    // Only the new ref may see B; the old one stays empty even if B sits where A was.
    Ref<SceneObject> otherRef(other);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(otherRef.get(), other);
}

TEST(RefTest, DestroyingOneComponentLeavesTheObject) {
    registerComponent<Recorder>("Recorder");
    Runtime runtime;
    SceneObject* o = runtime.createObject("A");
    Ref<Recorder> a(o->AddComponent<Recorder>());
    Ref<Recorder> b(o->AddComponent<Recorder>());
    runtime.Destroy(a.get());
    // Checked before the frame: lookup already skips the marked component, though it is not freed
    // until the frame runs.
    EXPECT_EQ(o->GetComponent<Recorder>(), b.get()) << "a component marked for destruction is not found";
    runtime.frame(0.02f);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(o->componentCount(), 1u);
}
