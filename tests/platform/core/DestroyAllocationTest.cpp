// Games create and remove shots by the thousand: once the runtime's lists have grown to the
// working size, a frame that destroys objects (at once or after a delay) and starts new
// components takes nothing from the heap beyond the objects themselves; and once the object
// pool holds the memory of as many shots as fly at once, making them from a template takes
// nothing either.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "ContentFixture.h"
#include "platform/core/Runtime.h"

namespace {

// Counts every allocation of this program while armed.
struct Allocations {
    static inline std::size_t count = 0;
    static inline bool armed = false;
};

}  // namespace

// Kept out of line, so the compiler does not pair a new expression with free() and complain.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (Allocations::armed) ++Allocations::count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (Allocations::armed) ++Allocations::count;
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using namespace sc;

class Ticker : public Component {
  public:
    int frames = 0;
    void Update() override { ++frames; }
};

// Sorts before Ticker, so a new shot's start queue must be put in order; it lights its fuse in
// Start and goes off through a scheduled call with a long name.
class Fuse : public Component {
  public:
    float delay = 0;
    TemplateRef next;
    static void Reflect(TypeBuilder<Fuse>& t) {
        t.field("delay", &Fuse::delay)
            .field("next", &Fuse::next)
            .op("detonateAfterTheDelay", &Fuse::detonateAfterTheDelay)
            .order(-50);
    }
    void Start() override { Invoke("detonateAfterTheDelay", delay); }
    void detonateAfterTheDelay() { Destroy(&gameObject()); }
};

constexpr int kBatch = 100;
constexpr float kFrame = 0.02f;  // s

// A shot as games build them: a root with a child, each with a component.
SceneObject* shot(Runtime& runtime) {
    SceneObject* root = runtime.createObject("Shot");
    root->AddComponent<Ticker>();
    runtime.createObject("Bullet", root)->AddComponent<Ticker>();
    return root;
}

TEST(DestroyAllocationTest, DestroyingAndStartingTakeNothingFromTheHeapOnceWarm) {
    registerComponent<Ticker>("Ticker");
    Runtime runtime;
    std::vector<SceneObject*> shots;
    // Components added to and removed from a standing object while the shots go, so the frames
    // also start new components and destroy single ones.
    SceneObject* holder = runtime.createObject("Holder");
    std::vector<Ticker*> tickers;

    // Each round replaces the shots of the last one (outside the measured frames, as creating
    // allocates): half are destroyed at once, half after a delay. The first round warms up.
    for (int round = 0; round < 4; ++round) {
        shots.clear();
        for (int i = 0; i < 2 * kBatch; ++i)
            shots.push_back(shot(runtime));
        runtime.frame(kFrame);
        for (int i = 0; i < kBatch; ++i)
            Destroy(shots[static_cast<std::size_t>(i)]);
        for (int i = kBatch; i < 2 * kBatch; ++i)
            Destroy(shots[static_cast<std::size_t>(i)], kFrame / 2);
        for (Ticker* ticker : tickers)
            Destroy(ticker);
        tickers.clear();
        for (int i = 0; i < kBatch / 2; ++i)
            tickers.push_back(holder->AddComponent<Ticker>());
        Allocations::count = 0;
        Allocations::armed = round > 0;
        runtime.frame(kFrame);
        runtime.frame(kFrame);
        Allocations::armed = false;
        EXPECT_EQ(Allocations::count, 0u) << "round " << round;
        EXPECT_EQ(runtime.rootCount(), 1u);
    }
}

TEST(DestroyAllocationTest, ShotsMadeFromATemplateTakeNothingFromTheHeapOnceThePoolIsWarm) {
    if (!Object::poolingEnabled()) GTEST_SKIP() << "the object pool is off in this build (sanitizer)";
    registerComponent<Ticker>("Ticker");
    registerComponent<Fuse>("Fuse");
    sc::test::ContentFixture files;
    // Object paths ("ShotWithTrail/Bullet") and the template's name are longer than a string
    // holds without the heap; the object names are not.
    files.templ("shots/shot_with_trail", R"({"name": "ShotWithTrail", "components": [
        {"type": "Ticker"}, {"type": "Fuse", "delay": 0.05, "next": "shots/shot_with_trail"}],
        "children": [{"name": "Bullet", "position": [0, 0, 1], "components": [{"type": "Ticker"}]},
                     {"name": "Trail", "children": [{"name": "Spark"}]}]})");
    Runtime runtime{RuntimeOptions{files.dir()}};
    const TemplateRef shot{runtime.content().loadTemplate("shots/shot_with_trail")};

    // Each round fires the same volleys, and every shot is gone at its end; the first warms up.
    for (int round = 0; round < 4; ++round) {
        Allocations::count = 0;
        Allocations::armed = round > 0;
        for (int frame = 0; frame < 10; ++frame) {
            for (int i = 0; i < kBatch / 10; ++i)
                runtime.Instantiate(shot, Vec3(static_cast<float>(i), 0, 0), Quat(1, 0, 0, 0));
            runtime.frame(kFrame);
        }
        for (int frame = 0; frame < 5; ++frame)
            runtime.frame(kFrame);
        Allocations::armed = false;
        EXPECT_EQ(Allocations::count, 0u) << "round " << round;
        EXPECT_EQ(runtime.rootCount(), 0u);
    }
}

}  // namespace
