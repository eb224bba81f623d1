// The runtime's index of components by class: hierarchy order through every kind of move, no
// stale entry after a destroy, and FindObjectOfType answering from it without changing what it
// finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"

using namespace sc;

namespace {

class Marker : public Component {};
class Base : public Component {};
class Derived : public Base {};

std::vector<std::string> owners(Runtime& runtime) {
    std::vector<std::string> out;
    for (const Component* c : runtime.componentsOfClass(*Registry::find<Marker>()))
        out.push_back(c->gameObject().name());
    return out;
}

SceneObject* marked(Runtime& runtime, const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = runtime.createObject(name, parent);
    o->AddComponent<Marker>();
    return o;
}

TEST(ClassIndexTest, ListsAClassInHierarchyOrderThroughEveryMove) {
    Runtime runtime;
    SceneObject* a = marked(runtime, "a");
    SceneObject* b = marked(runtime, "b");
    marked(runtime, "a1", a);  // added last, lands between a and b
    EXPECT_EQ(owners(runtime), (std::vector<std::string>{"a", "a1", "b"}));

    b->transform().SetAsLastSibling();
    a->transform().SetSiblingIndex(1);
    EXPECT_EQ(owners(runtime), (std::vector<std::string>{"b", "a", "a1"}));

    b->transform().SetParent(a->transform().Find("a1"));
    EXPECT_EQ(owners(runtime), (std::vector<std::string>{"a", "a1", "b"}));

    a->transform().Find("a1")->transform().SetParent(nullptr);
    marked(runtime, "c");
    EXPECT_EQ(owners(runtime), (std::vector<std::string>{"a", "a1", "b", "c"}));

    // Two on one object keep the object's order.
    a->AddComponent<Marker>();
    EXPECT_EQ(owners(runtime), (std::vector<std::string>{"a", "a", "a1", "b", "c"}));
}

TEST(ClassIndexTest, ATreeMovedToTheTopLevelGoesLast) {
    Runtime runtime;
    SceneObject* x = marked(runtime, "x");
    SceneObject* x1 = marked(runtime, "x1", x);
    marked(runtime, "y");
    EXPECT_EQ(owners(runtime), (std::vector<std::string>{"x", "x1", "y"}));
    x1->transform().SetParent(nullptr);  // nothing added: only the numbers moved
    EXPECT_EQ(owners(runtime), (std::vector<std::string>{"x", "y", "x1"}));
}

TEST(ClassIndexTest, DestroyedComponentsLeaveTheIndex) {
    Runtime runtime;
    SceneObject* a = marked(runtime, "a");
    SceneObject* b = marked(runtime, "b");
    marked(runtime, "b1", b);
    runtime.Destroy(b);
    runtime.Destroy(a->GetComponent<Marker>());
    runtime.frame(0.02f);
    EXPECT_TRUE(owners(runtime).empty());
    marked(runtime, "c");
    EXPECT_EQ(owners(runtime), (std::vector<std::string>{"c"}));
}

std::vector<std::string> rootNames(const Runtime& runtime) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < runtime.rootCount(); ++i)
        out.push_back(runtime.rootAt(i).name());
    return out;
}

// Destroys are freed in one pass per list: what stays keeps its order, in the scene and in the
// index, whatever mix of parents and children goes in one frame.
TEST(ClassIndexTest, ABurstOfDestroysLeavesTheRestInOrder) {
    Runtime runtime;
    std::vector<SceneObject*> shots;
    for (int i = 0; i < 40; ++i)
        shots.push_back(marked(runtime, "s" + std::to_string(i)));
    SceneObject* p = marked(runtime, "p");
    SceneObject* q = marked(runtime, "q");
    marked(runtime, "p1", p);
    SceneObject* p2 = marked(runtime, "p2", p);
    marked(runtime, "p3", p);
    SceneObject* q1 = marked(runtime, "q1", q);
    // Every shot but the last three, a child before its parent, a child after its parent.
    for (int i = 0; i < 37; ++i)
        runtime.Destroy(shots[static_cast<std::size_t>(i)]);
    runtime.Destroy(p2);
    runtime.Destroy(q);
    runtime.Destroy(q1);
    runtime.frame(0.02f);
    EXPECT_EQ(rootNames(runtime), (std::vector<std::string>{"s37", "s38", "s39", "p"}));
    EXPECT_EQ(owners(runtime), (std::vector<std::string>{"s37", "s38", "s39", "p", "p1", "p3"}));
    EXPECT_EQ(p->childCount(), 2u);
    EXPECT_EQ(p->childAt(1).name(), "p3");

    // Holes left by freed components never show, and the slots of the rest stay true.
    marked(runtime, "t");
    runtime.Destroy(runtime.Find("s38"));
    runtime.frame(0.02f);
    EXPECT_EQ(owners(runtime), (std::vector<std::string>{"s37", "s39", "p", "p1", "p3", "t"}));
    runtime.Destroy(runtime.Find("s37")->GetComponent<Marker>());
    runtime.Destroy(runtime.Find("t"));
    runtime.frame(0.02f);
    EXPECT_EQ(owners(runtime), (std::vector<std::string>{"s39", "p", "p1", "p3"}));
    EXPECT_EQ(rootNames(runtime), (std::vector<std::string>{"s37", "s39", "p"}));
}

TEST(ClassIndexTest, FindObjectOfTypeFindsWhatTheSceneHolds) {
    registerComponent<Derived>("ClassIndexTest.Derived");
    Runtime runtime;
    EXPECT_EQ(runtime.FindObjectOfType<Base>(true), nullptr);

    SceneObject* off = runtime.createObject("off");
    off->SetActive(false);
    auto* hidden = static_cast<Derived*>(off->AddComponent(*Registry::find<Derived>()));
    EXPECT_EQ(runtime.FindObjectOfType<Base>(), nullptr) << "only an inactive one";
    EXPECT_EQ(runtime.FindObjectOfType<Base>(true), hidden) << "a base class finds the derived one";
    EXPECT_EQ(runtime.FindObjectOfType<Derived>(true), hidden);
    EXPECT_EQ(runtime.FindObjectOfType<Marker>(true), nullptr);

    SceneObject* on = runtime.createObject("on");
    auto* shown = on->AddComponent<Derived>();
    EXPECT_EQ(runtime.FindObjectOfType<Base>(), shown);
    std::vector<Base*> all;
    runtime.FindObjectsOfType(all, true);
    EXPECT_EQ(all, (std::vector<Base*>{hidden, shown}));

    runtime.Destroy(on);
    runtime.Destroy(off);
    EXPECT_EQ(runtime.FindObjectOfType<Base>(true), nullptr) << "being destroyed";
    runtime.frame(0.02f);
    EXPECT_EQ(runtime.FindObjectOfType<Base>(true), nullptr);
}

}  // namespace
