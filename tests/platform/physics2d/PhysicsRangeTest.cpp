// Numbers that Box2D asserts on (a negative damping, a box 1e23 wide) never reach it: content
// holding them stops loading naming file, object and field, and game code setting them is refused
// with one error line while the world steps on.
#include <cmath>
#include <limits>

#include "Physics2DFixture.h"
#include "platform/core/Log.h"
#include "tests/platform/core/ContentFixture.h"

using namespace sc;

namespace {

// Covers both ways a number reaches the physics components. The first test writes a one-object
// scene for each case, loads it in a Runtime of its own and compares the text of the ContentError,
// where an empty text means that loading and stepping went through. The second calls setters on a
// body and a collider that are already running, steps on, then reads the values back and looks at
// the error lines it captured.
TEST(PhysicsRangeTest, ContentOutsideWhatTheEngineTakesStopsTheLoadNamingTheField) {
    registerPhysics2DTypes();
    // The components text is pasted between the brackets of a JSON array, so one case may hold
    // several components separated by commas, as the two joint cases do to give the joint a body.
    struct Case {
        const char* components;
        const char* error;  // after "scenes/Yard.json: Cart: "; "" loads
    };
    // The first row sits on the lower bound: a mass, drag and angular drag of exactly 0 are inside
    // their ranges. A vector is refused for a single bad coordinate, and the message then shows
    // that coordinate alone.
    const Case cases[] = {
        {R"({"type": "Rigidbody2D", "mass": 0, "drag": 0, "angularDrag": 0, "gravityScale": -2})", ""},
        {R"({"type": "Rigidbody2D", "angularDrag": -0.5})",
         "Rigidbody2D.angularDrag: -0.5 is outside 0 .. 1e+06"},
        {R"({"type": "Rigidbody2D", "drag": -1})", "Rigidbody2D.drag: -1 is outside 0 .. 1e+06"},
        {R"({"type": "Rigidbody2D", "mass": -3})", "Rigidbody2D.mass: -3 is outside 0 .. 1e+09"},
        {R"({"type": "Rigidbody2D", "mass": 1e38})", "Rigidbody2D.mass: 1e+38 is outside 0 .. 1e+09"},
        {R"({"type": "Rigidbody2D", "gravityScale": 1e30})",
         "Rigidbody2D.gravityScale: 1e+30 is outside -1000 .. 1000"},
        {R"({"type": "BoxCollider2D", "size": [1e23, 1]})",
         "BoxCollider2D.size: 1e+23 is outside 0 .. 1e+06"},
        {R"({"type": "BoxCollider2D", "size": [1, -1]})", "BoxCollider2D.size: -1 is outside 0 .. 1e+06"},
        {R"({"type": "BoxCollider2D", "offset": [0, 2e6]})",
         "BoxCollider2D.offset: 2e+06 is outside -1e+06 .. 1e+06"},
        {R"({"type": "BoxCollider2D", "friction": -0.1})",
         "BoxCollider2D.friction: -0.1 is outside 0 .. 1e+06"},
        {R"({"type": "CircleCollider2D", "radius": 1e20})",
         "CircleCollider2D.radius: 1e+20 is outside 0 .. 1e+06"},
        {R"({"type": "CircleCollider2D", "density": -2})",
         "CircleCollider2D.density: -2 is outside 0 .. 1e+09"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 3e7]]})",
         "PolygonCollider2D.points[2]: 3e+07 is outside -1e+06 .. 1e+06"},
        {R"({"type": "Rigidbody2D"}, {"type": "WheelJoint2D", "suspension": {"dampingRatio": -1}})",
         "WheelJoint2D.suspension.dampingRatio: -1 is outside 0 .. 1e+06"},
        {R"({"type": "Rigidbody2D"}, {"type": "WheelJoint2D", "motor": {"maxMotorTorque": -5}})",
         "WheelJoint2D.motor.maxMotorTorque: -5 is outside 0 .. 1e+09"},
    };
    for (const Case& c : cases) {
        sc::test::ContentFixture files;
        files.scene("Yard",
                    std::string(R"({"objects": [{"name": "Cart", "components": [)") + c.components + "]}]}");
        Runtime runtime({files.dir()});
        std::string error;
        try {
            runtime.loadSceneNow("Yard");
            // The accepted row has to be stepped as well, since loading a value says nothing about
            // stepping with it. A ContentError from the load skips this loop.
            for (int i = 0; i < 5; ++i)
                runtime.frame(sc::test::kStep);
        } catch (const ContentError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, *c.error ? std::string("scenes/Yard.json: Cart: ") + c.error : "") << c.components;
    }
}

struct PhysicsRefusalTest : sc::test::Physics2DFixture {};

TEST_F(PhysicsRefusalTest, ValuesFromGameCodeTheEngineWouldAssertOnAreRefusedWithOneErrorLine) {
    std::vector<std::string> errors;
    // The callback holds a reference to the local vector, so the capture must be cleared before
    // the test returns.
    log::setCapture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SceneObject* crate = object("Crate", Vec2(0, 5));
    auto* box = this->box(crate, Vec2(1, 1));
    Rigidbody2D* body = this->body(crate);
    frames(1);
    body->setAngularDrag(-50);
    body->setDrag(nan);
    body->setMass(-1);
    body->setVelocity(Vec2(inf, 0));
    body->AddForce(Vec2(0, -1e23f));
    body->AddTorque(nan);
    body->MovePosition(Vec2(1e30f, 0));
    box->setSize(Vec2(1e23f, 1));
    box->setFriction(-1);
    frames(20);
    log::setCapture(nullptr);
    // These are the values from before the bad calls: a refused setter leaves its field alone
    // instead of clamping it. Mass and size come from the fixture's builders; drag, angular drag
    // and friction were not set before the bad calls.
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.05f);
    EXPECT_FLOAT_EQ(body->drag(), 0);
    EXPECT_FLOAT_EQ(body->mass(), 1);
    EXPECT_TRUE(std::isfinite(body->position().y));
    EXPECT_LT(body->position().y, 5) << "it still falls";
    EXPECT_FLOAT_EQ(box->size().x, 1);
    EXPECT_FLOAT_EQ(box->friction(), 0.4f);
    // Seven bad calls on the body and two on the collider leave one line each, and that line
    // describes the first bad call. Reordering the calls above therefore changes the expected
    // texts.
    ASSERT_EQ(errors.size(), 2u) << "one line for the body, one for its collider";
    EXPECT_EQ(errors[0], "2D physics: Crate: angular drag -50 refused (outside 0 .. 1e+06)");
    EXPECT_EQ(errors[1], "2D physics: Crate: size 1e+23 refused (outside 0 .. 1e+06)");
    // Runs after the capture is cleared, so anything logged here does not enter the count above.
    EXPECT_FALSE(Physics2D::Raycast(Vec2(nan, 0), Vec2(0, -1), 10).collider);
}

}  // namespace
