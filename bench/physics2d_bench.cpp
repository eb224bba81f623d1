// One 0.02 s physics step of a two-wheeled truck on flat ground: through the runtime (a whole
// fixed-step frame, and the 2D module's step alone) against raw Box2D stepping the same world.
// Also one ground-test ray each way. Every case reports its heap allocations per iteration.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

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

// Counts calls of the operator new below; array new reaches it through the standard forwarding.
// Box2D's own b2Alloc blocks come from malloc by default and do not pass here. The counter is a
// plain integer, meant for one thread.
struct Allocations {
    static inline std::size_t count = 0;
    static void reset() { count = 0; }
};

}  // namespace

// Kept out of line, so the compiler does not pair a new expression with free() and complain.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++Allocations::count;
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// Compilers may call the sized form instead of the plain one; both must return the block to
// malloc's heap, where operator new got it.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace sc;

// The truck, the same in both worlds.
constexpr float kStep = 0.02f;
constexpr float kHullWidth = 3.4f, kHullHeight = 0.8f, kHullMass = 20;
// Wheel centres relative to the hull's. With the hull starting at y = 1.5 they are at 0.8, so the
// wheels begin 0.35 above the ground's top at 0 and drop onto it.
constexpr float kAxleX = 1.1f, kAxleY = -0.7f;
constexpr float kWheelRadius = 0.45f, kWheelMass = 2, kWheelFriction = 1;
constexpr float kSpringHz = 5, kSpringDamping = 0.7f;
// Negative turns clockwise, which drives to the right. 600 degrees per second is 10.47 rad/s, or
// about 4.7 units/s at the rim: some 94 units in 1000 steps of 0.02 s.
constexpr float kMotorDegreesPerSecond = -600, kMotorTorque = 400;
// Centred at half its length minus 100, the ground runs from -100 to 19900, leaving room behind
// the start and far more ahead than one drive between resets covers.
constexpr float kGroundLength = 20000;
constexpr int kStepsBeforeReset = 1000;  // about 100 m of driving, then back to the start
constexpr float kPi = 3.14159265358979323846f;

// `before` is read after the warm-up, so building the world is left out. The counter divides by
// the iterations: 500 allocations in 1000 iterations show as 0.5.
void reportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(Allocations::count - before),
                                                       benchmark::Counter::kAvgIterations);
}

// The hull object carries the body, the box and both joints; each wheel is a child with its own
// circle and body.
struct RuntimeTruck {
    Runtime runtime;
    SceneObject* truck = nullptr;

    RuntimeTruck() {
        registerPhysics2DTypes();
        SceneObject* ground = runtime.createObject("Ground");
        ground->transform().setPosition(Vec3(kGroundLength / 2 - 100, -0.5f, 0));
        ground->AddComponent<BoxCollider2D>()->setSize({kGroundLength, 1});
        truck = runtime.createObject("Truck");
        truck->transform().setPosition(Vec3(0, 1.5f, 0));
        truck->AddComponent<Rigidbody2D>()->setMass(kHullMass);
        truck->AddComponent<BoxCollider2D>()->setSize({kHullWidth, kHullHeight});
        for (float x : {-kAxleX, kAxleX}) {
            SceneObject* wheel = runtime.createObject("Wheel", truck);
            wheel->transform().setLocalPosition(Vec3(x, kAxleY, 0));
            auto* circle = wheel->AddComponent<CircleCollider2D>();
            circle->setRadius(kWheelRadius);
            circle->setFriction(kWheelFriction);
            auto* joint = truck->AddComponent<WheelJoint2D>();
            joint->setAnchor({x, kAxleY});
            // Damping ratio, frequency, then the axis angle in degrees: 90 points straight up,
            // like the (0, 1) axis of the raw joint.
            joint->setSuspension({kSpringDamping, kSpringHz, 90});
            joint->setUseMotor(true);
            joint->setMotor({kMotorDegreesPerSecond, kMotorTorque});
            auto* rb = wheel->AddComponent<Rigidbody2D>();
            rb->setMass(kWheelMass);
            // The joint is set up before the wheel has a body, so the connection can only be made
            // here.
            joint->setConnectedBody(rb);
        }
    }
    // Only the root is moved; the wheels are its children and keep their local places.
    void backToStart() { truck->transform().setPosition(Vec3(0, 1.5f, 0)); }
};

struct RawTruck {
    b2World world{b2Vec2(0, -9.81f)};
    // The world owns the bodies and frees them with itself. Index 0 must stay the hull, as the
    // reset measures its shift from it.
    std::array<b2Body*, 3> bodies{};  // hull, back wheel, front wheel
    std::array<b2Vec2, 3> starts{};

    RawTruck() {
        b2BodyDef groundDef;
        groundDef.position.Set(kGroundLength / 2 - 100, -0.5f);
        b2PolygonShape groundShape;
        // SetAsBox takes half extents, so this is the same 20000 by 1 box as the runtime's ground.
        groundShape.SetAsBox(kGroundLength / 2, 0.5f);
        world.CreateBody(&groundDef)->CreateFixture(&groundShape, 0);

        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(0, 1.5f);
        bodies[0] = world.CreateBody(&def);
        b2PolygonShape hull;
        hull.SetAsBox(kHullWidth / 2, kHullHeight / 2);
        b2FixtureDef hullDef;
        hullDef.shape = &hull;
        // Box2D derives mass from density times area, so the wanted mass is divided by the area:
        // 20 / (3.4 * 0.8) is about 7.35. The wheels do the same with their circle's area.
        hullDef.density = kHullMass / (kHullWidth * kHullHeight);
        hullDef.friction = 0.4f;
        bodies[0]->CreateFixture(&hullDef);
        for (int i = 1; i <= 2; ++i) {
            const float x = i == 1 ? -kAxleX : kAxleX;
            def.position.Set(x, 1.5f + kAxleY);
            b2Body* wheel = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kWheelRadius;
            b2FixtureDef wheelDef;
            wheelDef.shape = &circle;
            wheelDef.density = kWheelMass / (kPi * kWheelRadius * kWheelRadius);
            wheelDef.friction = kWheelFriction;
            wheel->CreateFixture(&wheelDef);
            b2WheelJointDef joint;
            // Turns the world anchor and axis into local ones from where the bodies are now, so
            // both must already be in their starting places.
            joint.Initialize(bodies[0], wheel, wheel->GetPosition(), b2Vec2(0, 1));
            joint.enableMotor = true;
            // Box2D wants radians per second: -600 becomes about -10.47.
            joint.motorSpeed = kMotorDegreesPerSecond * kPi / 180;
            joint.maxMotorTorque = kMotorTorque;
            // Reads the masses of both bodies, so their fixtures have to exist first. With 20 and
            // 2 the effective mass is 1.82, giving a stiffness of about 1795 and a damping of
            // about 80. It must precede CreateJoint, which copies the definition.
            b2LinearStiffness(joint.stiffness, joint.damping, kSpringHz, kSpringDamping, bodies[0], wheel);
            world.CreateJoint(&joint);
            bodies[static_cast<std::size_t>(i)] = wheel;
        }
        for (std::size_t i = 0; i < 3; ++i)
            starts[i] = bodies[i]->GetPosition();
    }
    void backToStart() {
        // One shift for all three bodies keeps the wheels' offsets from the hull, so the joints
        // are not stretched. A hull at (94, 1.2) gives (-94, 0.3). SetTransform leaves velocities
        // alone, so the truck keeps rolling.
        const b2Vec2 shift = starts[0] - bodies[0]->GetPosition();
        for (b2Body* b : bodies)
            b->SetTransform(b->GetPosition() + shift, b->GetAngle());
    }
};

void BM_RuntimeFrame(benchmark::State& state) {
    RuntimeTruck t;
    // 100 steps are 2 s, in which the truck drops onto its wheels and starts driving before
    // anything is measured.
    for (int i = 0; i < 100; ++i)
        t.runtime.frame(kStep);
    int steps = 0;
    const std::size_t before = Allocations::count;
    for (auto _ : state) {
        t.runtime.frame(kStep);
        // The reset is timed along with the steps, but happens once in 1000 of them.
        if (++steps == kStepsBeforeReset) {
            steps = 0;
            t.backToStart();
        }
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_RuntimeFrame);

void BM_Physics2DWorldStep(benchmark::State& state) {
    RuntimeTruck t;
    Physics2DWorld& world = Physics2DWorld::of(t.runtime);
    for (int i = 0; i < 100; ++i)
        t.runtime.frame(kStep);
    int steps = 0;
    const std::size_t before = Allocations::count;
    for (auto _ : state) {
        // Calls the module's step directly, leaving out the rest of the frame; the warm-up above
        // still used whole frames.
        world.physicsStep(t.runtime, kStep);
        if (++steps == kStepsBeforeReset) {
            steps = 0;
            t.backToStart();
        }
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_Physics2DWorldStep);

void BM_RawBox2DStep(benchmark::State& state) {
    RawTruck t;
    for (int i = 0; i < 100; ++i)
        t.world.Step(kStep, 8, 3);
    int steps = 0;
    const std::size_t before = Allocations::count;
    for (auto _ : state) {
        // 8 velocity and 3 position iterations, the same in the warm-up and the measured loop;
        // changing them changes the solver's work and so the comparison.
        t.world.Step(kStep, 8, 3);
        if (++steps == kStepsBeforeReset) {
            steps = 0;
            t.backToStart();
        }
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_RawBox2DStep);

// The truck's ground test: a 0.2-unit ray down from just under the back wheel.
void BM_Physics2DRaycast(benchmark::State& state) {
    RuntimeTruck t;
    for (int i = 0; i < 100; ++i)
        t.runtime.frame(kStep);
    // Nothing steps the world after this, so each iteration casts the same ray into the same
    // scene.
    const Vec3 at = t.truck->transform().position();
    const Vec2 origin(at.x - kAxleX, at.y + kAxleY - kWheelRadius - 0.05f);
    const std::size_t before = Allocations::count;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics2D::Raycast(origin, {0, -1}, 0.2f));
    reportAllocations(state, before);
}
BENCHMARK(BM_Physics2DRaycast);

struct AnyHit : b2RayCastCallback {
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = true;
        // Returning the fraction shortens the ray to this hit, so only nearer fixtures can still
        // be reported. That is the work of a closest-hit search, though just a flag is kept.
        return fraction;
    }
    bool hit = false;
};

void BM_RawBox2DRaycast(benchmark::State& state) {
    RawTruck t;
    for (int i = 0; i < 100; ++i)
        t.world.Step(kStep, 8, 3);
    const b2Vec2 p = t.bodies[1]->GetPosition();
    const b2Vec2 from(p.x, p.y - kWheelRadius - 0.05f);
    const std::size_t before = Allocations::count;
    for (auto _ : state) {
        // Made anew for each cast, since ReportFixture only ever sets the flag.
        AnyHit hit;
        // RayCast takes two end points, where the runtime's call takes a direction and a length:
        // 0.2 straight down in both.
        t.world.RayCast(&hit, from, from + b2Vec2(0, -0.2f));
        benchmark::DoNotOptimize(hit.hit);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_RawBox2DRaycast);

}  // namespace

BENCHMARK_MAIN();
