// A shot made after another was destroyed lives in the memory the first one had; to game code it
// is a new object all the same: its own handle, the template's field values, every hook again.
#include <gtest/gtest.h>

#include <algorithm>

#include "ContentFixture.h"
#include "Recorder.h"
#include "platform/core/PoolAllocator.h"

using namespace sc;
using sc::test::ContentFixture;
using sc::test::Recorder;

namespace {

// Inherits the logging hooks from Recorder and registers `label` again among its own fields, so
// the template can set it to "shell" and the log entries read "shell.Awake" and so on.
class Shell : public Recorder {
  public:
    float speed = 1;
    int bounces = 0;
    Ref<SceneObject> tip;
    static void Reflect(TypeBuilder<Shell>& t) {
        t.field("label", &Shell::label)
            .field("speed", &Shell::speed)
            .field("bounces", &Shell::bounces)
            .field("tip", &Shell::tip);
    }
    int hitsSinceMade = 0;  // not a field: only the constructor sets it
};

// The runtime is built from the directory that `files` provides, so `files` must stay declared
// above it; members are built in that order and destroyed in reverse.
struct ObjectPoolTest : ::testing::Test {
    // Both classes are registered before a test loads the template that names "Shell". The log is
    // a static list shared by all tests, so it has to start empty here.
    void SetUp() override {
        registerComponent<Recorder>("Recorder");
        registerComponent<Shell>("Shell");
        Recorder::log().clear();
        files.templ("shell", R"({"name": "Shell", "components": [
            {"type": "Shell", "label": "shell", "speed": 12.5, "tip": {"ref": "Tip"}}],
            "children": [{"name": "Tip", "position": [0, 1, 0]}]})");
    }
    void TearDown() override { Recorder::log().clear(); }

    // The template gives the root no position, so the (3, 0, 0) passed here is what a new shell
    // must report, with Tip one unit above it.
    SceneObject* make() {
        return runtime.Instantiate(TemplateRef{runtime.content().loadTemplate("shell")}, Vec3(3, 0, 0),
                                   Quat(1, 0, 0, 0));
    }
    // Destroys the object and lets the frame free it.
    void destroyNow(SceneObject* object) {
        // Destroy alone does not free the object; the frame after it does. From then on the
        // caller's raw pointer dangles, so tests keep a Ref or a bare address.
        runtime.Destroy(object);
        runtime.frame(1.0f / 35);
    }

    ContentFixture files;
    Runtime runtime{RuntimeOptions{files.dir()}};
};

TEST_F(ObjectPoolTest, TheNextShellReusesTheMemoryButStartsFromTheTemplate) {
    SceneObject* first = make();
    runtime.frame(1.0f / 35);
    Shell* shell = first->GetComponent<Shell>();
    shell->speed = -4;
    shell->bounces = 9;
    shell->hitsSinceMade = 5;
    first->transform().Find("Tip")->transform().setLocalPosition(Vec3(7, 7, 7));
    first->setName("Renamed");
    // Kept as an untyped address because the shell is about to be freed: it is only compared
    // later, never read through.
    const void* oldMemory = shell;
    destroyNow(first);
    // The count is read after the destruction, when a pooling build must have blocks waiting. Zero
    // therefore means that the address check below could not hold.
    if (Object::pooledBlockCount() == 0) GTEST_SKIP() << "memory is not pooled in this build (sanitizer)";

    SceneObject* second = make();
    Shell* again = second->GetComponent<Shell>();
    // The same address shows that the memory really was reused; without that, the value checks
    // below would not prove that old contents are gone.
    EXPECT_EQ(static_cast<const void*>(again), oldMemory);
    EXPECT_EQ(again->speed, 12.5f);
    // The template does not mention `bounces`, so 0 comes from the member initialiser and not from
    // a template value. A 9 here would be the first shell's leftover.
    EXPECT_EQ(again->bounces, 0);
    // Reflection does not know this member, so only a fresh constructor run can turn the old 5
    // back into 0.
    EXPECT_EQ(again->hitsSinceMade, 0);
    EXPECT_EQ(second->name(), "Shell");
    ASSERT_TRUE(again->tip);
    // The template's reference by name must resolve to this instance's own child, whose position
    // is again the template's and not the (7, 7, 7) given to the first one.
    EXPECT_EQ(again->tip.get(), second->transform().Find("Tip"));
    EXPECT_EQ(again->tip->transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(second->transform().position(), Vec3(3, 0, 0));
}

TEST_F(ObjectPoolTest, RefsToTheDestroyedShellStayEmptyWhenItsMemoryIsReused) {
    SceneObject* first = make();
    Ref<SceneObject> oldObject = first;
    Ref<Shell> oldShell = first->GetComponent<Shell>();
    Ref<SceneObject> oldTip = first->GetComponent<Shell>()->tip;
    destroyNow(first);
    // Three new shells against one destroyed, so that with pooling on the freed blocks are taken
    // again before the old refs are read.
    for (int i = 0; i < 3; ++i)
        make();
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldShell);
    // Tip was never destroyed by name; it goes with its parent, and a ref to it must notice that
    // too.
    EXPECT_FALSE(oldTip);
    EXPECT_EQ(oldShell.get(), nullptr);
}

TEST_F(ObjectPoolTest, EveryReusedShellGetsEveryHookAgain) {
    // Rounds 1 and 2 can run in memory that the round before gave back, so a hook flag surviving
    // there would show as a missing entry.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Recorder::log().clear();
        SceneObject* shell = make();
        runtime.frame(1.0f / 35);
        destroyNow(shell);
        const std::vector<std::string> expected{"shell.Awake",       "shell.OnEnable", "shell.Start",
                                                "shell.FixedUpdate", "shell.Update",   "shell.LateUpdate",
                                                "shell.OnDisable",   "shell.OnDestroy"};
        // Each hook in the order it first came; the destroying frame runs the passes once more.
        std::vector<std::string> firstOfEach;
        // Keeps the first appearance of each entry. Update, for example, is logged in the normal
        // frame and again in the destroying one, but counts once for the order.
        for (const std::string& e : Recorder::log()) {
            if (std::find(firstOfEach.begin(), firstOfEach.end(), e) == firstOfEach.end())
                firstOfEach.push_back(e);
        }
        EXPECT_EQ(firstOfEach, expected);
        // The filter above hides repeats, so a second Awake or OnDestroy would pass it; these
        // counts catch that.
        EXPECT_EQ(std::count(Recorder::log().begin(), Recorder::log().end(), "shell.Awake"), 1);
        EXPECT_EQ(std::count(Recorder::log().begin(), Recorder::log().end(), "shell.OnDestroy"), 1);
    }
}

TEST_F(ObjectPoolTest, ARefToTheOldShellStaysEmptyWhileTheNewOneAtItsAddressReadsAsItself) {
    SceneObject* first = make();
    const Ref<SceneObject> old = first;
    const void* address = first;
    destroyNow(first);
    SceneObject* second = make();
    // Only the address depends on pooling. The ref checks below must hold in both kinds of build,
    // so the test is not skipped.
    if (Object::poolingEnabled()) {
        EXPECT_EQ(static_cast<const void*>(second), address);
    }
    const Ref<SceneObject> fresh = second;
    EXPECT_FALSE(old);
    EXPECT_EQ(fresh.get(), second);
    // Both refs may carry the same address here, so comparing addresses alone would wrongly call
    // them equal.
    EXPECT_FALSE(old == fresh);
}

TEST_F(ObjectPoolTest, AReusedListHoldsOnlyWhatTheNewShellHas) {
    // Game code grows the first shell's lists beyond the template's before it goes.
    SceneObject* first = make();
    // The first shell ends with four components and two children, against one of each in the
    // template, so stale list entries would show up in the counts below.
    for (int i = 0; i < 3; ++i)
        first->AddComponent<Recorder>();
    runtime.createObject("Extra", first)->AddComponent<Recorder>();
    destroyNow(first);

    SceneObject* second = make();
    ASSERT_EQ(second->componentCount(), 1u);
    // Checks the type as well as the count: a leftover Recorder in the first place would also give
    // a count of one.
    EXPECT_NE(dynamic_cast<Shell*>(&second->componentAt(0)), nullptr);
    EXPECT_EQ(&second->componentAt(0).gameObject(), second);
    ASSERT_EQ(second->childCount(), 1u);
    EXPECT_EQ(second->childAt(0).name(), "Tip");
    EXPECT_EQ(second->childAt(0).parent(), second);
    EXPECT_EQ(second->childAt(0).componentCount(), 0u);
    EXPECT_EQ(second->transform().Find("Extra"), nullptr);
}

TEST_F(ObjectPoolTest, AShellHandsEveryContainerBackWhenItIsFreed) {
    // Gives six components (the Shell and five Recorders) and two children (Tip and Extra).
    const auto makeGrown = [&] {
        SceneObject* shell = make();
        for (int i = 0; i < 5; ++i)
            shell->AddComponent<Recorder>();  // the list moves through several buffers
        runtime.createObject("Extra", shell);
        return shell;
    };
    destroyNow(makeGrown());  // the runtime's own lists reach their size
    const std::size_t before = Object::liveBufferCount();
    // Grown exactly like the warm-up shell, so the runtime's lists need no new buffer and the
    // difference belongs to this shell alone. A total of two also means that Tip and Extra, with
    // no components or children, hold none.
    SceneObject* shell = makeGrown();
    EXPECT_EQ(Object::liveBufferCount(), before + 2);  // its component list and its child list
    destroyNow(shell);
    EXPECT_EQ(Object::liveBufferCount(), before);
}

TEST(PoolAllocatorTest, BuffersAreCountedWhileTheyLive) {
    const std::size_t before = Object::liveBufferCount();
    {
        PooledVector<int> numbers{1, 2, 3};
        PooledString text(40, 'x');  // past the string's own small buffer
        EXPECT_EQ(Object::liveBufferCount(), before + 2);
        // 100 ints need a larger buffer than three did. The vector takes a new one and hands the
        // old one back, so the number of live buffers stays at two.
        numbers.resize(100);
        EXPECT_EQ(Object::liveBufferCount(), before + 2);
        EXPECT_EQ(numbers[2], 3);
    }
    EXPECT_EQ(Object::liveBufferCount(), before);
}

TEST(PoolAllocatorTest, AFreedBufferServesTheNextOfItsSize) {
    if (!Object::poolingEnabled()) GTEST_SKIP() << "memory is not pooled in this build (sanitizer)";
    const void* first = nullptr;
    {
        // The inner scope ends the vector's life, which puts its buffer back in the pool while
        // `first` remembers where it was.
        PooledVector<int> v;
        v.reserve(10);  // 40 bytes: the 48-byte class
        first = v.data();
    }
    PooledVector<int> bigger;
    // 64 ints are 256 bytes; handing them the waiting 48-byte block would overrun it.
    bigger.reserve(64);  // another class
    EXPECT_NE(static_cast<const void*>(bigger.data()), first);
    // Counted after `bigger` has its buffer, so that the next reserve is the only thing that can
    // change it.
    const std::size_t waiting = Object::pooledBlockCount();
    PooledVector<int> again;
    // 12 ints fill the 48-byte class exactly, while the earlier 10 were rounded up to it, so both
    // requests share one class.
    again.reserve(12);  // 48 bytes
    EXPECT_EQ(static_cast<const void*>(again.data()), first);
    EXPECT_EQ(Object::pooledBlockCount(), waiting - 1);
    again.assign({7, 8});
    EXPECT_EQ(again.size(), 2u);
}

TEST_F(ObjectPoolTest, ReleasingThePoolLeavesLiveObjectsAlone) {
    SceneObject* kept = make();
    // Leaves blocks waiting in the pool beside a living shell, so the release has something to
    // free and something it must not touch.
    destroyNow(make());
    Object::releasePooledMemory();
    EXPECT_EQ(Object::pooledBlockCount(), 0u);
    EXPECT_EQ(kept->GetComponent<Shell>()->speed, 12.5f);
    // The kept shell's blocks were handed out before the first release; freeing them afterwards
    // must still work, and the second release then clears them out.
    destroyNow(kept);
    Object::releasePooledMemory();
}

}  // namespace
