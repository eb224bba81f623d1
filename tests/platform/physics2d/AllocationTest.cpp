// Once warm, the physics step and the queries take nothing from the heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/WheelJoint2D.h"

namespace {

// Counts every allocation of this program while armed.
struct Allocations {
    // Goes up by one per call of the replaced operator new while armed, whatever the size asked
    // for.
    static inline std::size_t count = 0;
    // Stays off through set-up and warm-up, whose allocations are expected.
    static inline bool armed = false;
    static void reset() {
        count = 0;
        armed = false;
    }
};

}  // namespace

// Kept out of line, so the compiler does not pair a new expression with free() and complain.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // Array new is counted too, since the default operator new[] calls this one. Counting
    // allocates nothing itself, so it cannot recurse.
    if (Allocations::armed) ++Allocations::count;
    // malloc(0) may return null, which would be taken for exhausted memory, so a size of zero asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may pick this sized form where it knows the size; both forms must free what malloc
// gave.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace sc;

TEST(AllocationTest, DrivingTruckStepsAndQueriesWithoutAllocating) {
    registerPhysics2DTypes();
    Runtime runtime;
    SceneObject* ground = runtime.createObject("Ground");
    ground->AddComponent<BoxCollider2D>()->setSize({400, 1});
    SceneObject* truck = runtime.createObject("Truck");
    truck->transform().setPosition(Vec3(-150, 1.5f, 0));
    truck->AddComponent<Rigidbody2D>()->setMass(20);
    truck->AddComponent<BoxCollider2D>()->setSize({3, 0.8f});
    for (float x : {-1.1f, 1.1f}) {
        SceneObject* wheel = runtime.createObject("Wheel", truck);
        wheel->transform().setLocalPosition(Vec3(x, -0.7f, 0));
        wheel->AddComponent<CircleCollider2D>()->setRadius(0.45f);
        auto* joint = truck->AddComponent<WheelJoint2D>();
        // The anchor equals the wheel's local position, so the joint sits at the wheel's centre.
        joint->setAnchor({x, -0.7f});
        joint->setUseMotor(true);
        joint->setMotor({-600, 400});
        joint->setConnectedBody(wheel->AddComponent<Rigidbody2D>());
    }
    Physics2DWorld& world = Physics2DWorld::of(runtime);
    std::vector<Collider2D*> found;
    // The scene holds four colliders, so one query's results fit without the vector growing.
    found.reserve(8);
    auto work = [&] {
        world.physicsStep(runtime, 0.02f);
        const Vec3 at = truck->transform().position();
        Physics2D::Raycast({at.x, at.y}, {0, -1}, 5);
        Physics2D::OverlapBoxAll({at.x, at.y}, {8, 8}, 0, LayerMask::everything(), found);
    };
    // Lets buffers reach their working size first: 200 steps of 0.02 are 4 seconds of driving.
    for (int i = 0; i < 200; ++i)
        work();

    Allocations::armed = true;
    for (int i = 0; i < 200; ++i)
        work();
    // Copied before the reset clears it, and disarmed before the checks below, which may allocate.
    const std::size_t allocations = Allocations::count;
    Allocations::reset();
    EXPECT_EQ(allocations, 0u);
    // From x = -150 the truck must have gained over 10 units, so a count of zero cannot come from
    // an idle scene.
    EXPECT_GT(truck->transform().position().x, -140.0f) << "the truck was really driving";
}

}  // namespace
