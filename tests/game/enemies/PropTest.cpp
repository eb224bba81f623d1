// Destructible props: health, the break, the debris throw table and the blast effect.
#include <gtest/gtest.h>

#include <ostream>

#include "PropTestSupport.h"
#include "platform/physics2d/Physics2D.h"

using namespace game;
using namespace game::test;

namespace {

// Counts how often its object is switched on: the blast effect restarts by off and on.
class EnableCounter : public sc::Component {
  public:
    // Adding the component to an active object already counts once, so one restart of the effect
    // brings the count to 2.
    void OnEnable() override { ++enables; }
    int enables = 0;
};

class PropTest : public PropFixture, public ::testing::WithParamInterface<PropKind> {};

// The prop's tag becomes the suffix of the test name. GoogleTest wants letters and digits there,
// which the four tags keep to.
INSTANTIATE_TEST_SUITE_P(AllProps, PropTest,
                         ::testing::Values(PropKind::Crates, PropKind::Barrels, PropKind::Door,
                                           PropKind::Tanker),
                         [](const auto& info) { return std::string(tagOf(info.param)); });

TEST_P(PropTest, BlastBreaksWhateverTheHealth) {
    // Health is far above the damage of 1, so only the blast flag can bring it to zero.
    makeProp(GetParam(), 100000);
    run(0.1f);
    target->calculateDamage(1, true);
    EXPECT_EQ(health(), 0.0f);
    // No frame has run since the hit: the 2D collider and body must be gone by the time
    // calculateDamage returns.
    EXPECT_EQ(prop->GetComponent<sc::BoxCollider2D>(), nullptr);
    EXPECT_EQ(prop->GetComponent<sc::Rigidbody2D>(), nullptr);
    // runUntilDebris gives up after about 1 s and returns that time, so this bound also fails when
    // no debris forms at all.
    EXPECT_LT(runUntilDebris(), 0.3f);
    // Crates and barrels give their three child pieces here; the door and the tanker have no
    // children and become debris themselves.
    for (sc::SceneObject* piece : debrisObjects()) {
        EXPECT_NE(piece->GetComponent<sc::BoxCollider>(), nullptr) << piece->name();
        EXPECT_NE(piece->GetComponent<sc::Rigidbody>(), nullptr) << piece->name();
    }
}

TEST_P(PropTest, HealthEndsAtZeroAndBreaks) {
    makeProp(GetParam(), 10);
    run(0.1f);
    target->calculateDamage(4, false);
    EXPECT_EQ(health(), 6.0f);
    EXPECT_NE(prop->GetComponent<sc::BoxCollider2D>(), nullptr);
    // 6 - 8 would be -2, so this hit also checks that health is held at zero.
    target->calculateDamage(8, false);
    EXPECT_EQ(health(), 0.0f);
    EXPECT_EQ(prop->GetComponent<sc::BoxCollider2D>(), nullptr);
    EXPECT_LT(runUntilDebris(), 0.3f);
}

TEST_P(PropTest, ShotsPassThroughOnceBroken) {
    makeProp(GetParam(), 1);
    run(0.1f);
    // The ray runs along y 2 through the prop's centre at (10, 2); its 2 by 2 box starts at x 9,
    // well within the 100 units.
    const sc::Vec2 from(0, 2), right(1, 0);
    ASSERT_TRUE(sc::Physics2D::Raycast(from, right, 100));
    EXPECT_EQ(&sc::Physics2D::Raycast(from, right, 100).collider->gameObject(), prop);
    target->calculateDamage(1, false);
    EXPECT_FALSE(sc::Physics2D::Raycast(from, right, 100));
    // Half a second is longer than the slowest break delay, so the second ray is cast with the
    // debris in place. Its colliders are 3D and must not stop a 2D ray.
    run(0.5f);
    EXPECT_FALSE(sc::Physics2D::Raycast(from, right, 100));
}

TEST_P(PropTest, HitsInTheFrameOfTheBreakFormTheDebrisOnce) {
    makeProp(GetParam(), 1);
    run(0.1f);
    target->calculateDamage(1, false);
    // This hit lands before the debris exists. If it started a second break, the pieces could end
    // up with two bodies, which the count below would show.
    target->calculateDamage(1, true);
    run(0.5f);
    for (sc::SceneObject* piece : debrisObjects()) {
        std::vector<sc::Rigidbody*> bodies;
        piece->GetComponents(bodies);
        EXPECT_EQ(bodies.size(), 1u) << piece->name();
    }
}

TEST_P(PropTest, DebrisFormsAfterTheBreakDelay) {
    const bool tanker = GetParam() == PropKind::Tanker;
    makeProp(GetParam(), 1);
    run(0.1f);
    target->calculateDamage(1, false);
    const float waited = runUntilDebris();
    // Time advances in frames of 0.01 s, so the bounds leave room for rounding and for the frame
    // on which the delay ends: about 0.2 s for the tanker and 0.05 s for the others.
    EXPECT_GE(waited, tanker ? 0.19f : 0.04f);
    EXPECT_LE(waited, tanker ? 0.22f : 0.07f);
}

// Piece k of a stack of n, thrown with strength and offset from the table.
struct ThrowCase {
    PropKind kind;
    int pieces;
    // Zero-based position among the prop's children, which are created in the same order as the
    // list of pieces.
    int index;
    float strength;
    // Runs from the piece to the centre of the explosion, so {-3, -5, -2.5} is a centre to the
    // left and below that throws the piece right and up.
    sc::Vec3 offset;
};

// GoogleTest finds this overload by argument type and prints it for a failing case instead of the
// raw bytes of the struct.
void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << tagOf(c.kind) << " piece " << c.index << " of " << c.pieces;
}

class PieceThrowTest : public PropFixture, public ::testing::WithParamInterface<ThrowCase> {};

// A lone crate has the same row as the first and last of four. At index 1 the two kinds differ:
// the offset's z is -2.5 for crates and 2.5 for barrels.
INSTANTIATE_TEST_SUITE_P(Table, PieceThrowTest,
                         ::testing::Values(ThrowCase{PropKind::Crates, 1, 0, 1200, {-3, -5, -2.5f}},
                                           ThrowCase{PropKind::Crates, 4, 0, 1200, {-3, -5, -2.5f}},
                                           ThrowCase{PropKind::Crates, 4, 1, 1300, {-4, -5, -2.5f}},
                                           ThrowCase{PropKind::Crates, 4, 2, 1200, {-3, -5, 2.5f}},
                                           ThrowCase{PropKind::Crates, 4, 3, 1200, {-3, -5, -2.5f}},
                                           ThrowCase{PropKind::Barrels, 1, 0, 1200, {-3, -5, -2.5f}},
                                           ThrowCase{PropKind::Barrels, 5, 1, 1300, {-4, -5, 2.5f}},
                                           ThrowCase{PropKind::Barrels, 5, 2, 1200, {-3, -5, 2.5f}},
                                           ThrowCase{PropKind::Barrels, 5, 4, 1200, {-3, -5, -2.5f}}));

TEST_P(PieceThrowTest, PieceFliesAsTheTableSays) {
    const ThrowCase c = GetParam();
    makeProp(c.kind, 1, {10, 2, 0}, c.pieces)->calculateDamage(1, false);
    runUntilDebris();
    const sc::Vec3 expected = expectedThrow(c.strength, c.offset);
    // Guards the comparison below: an expected throw near zero would also match a piece that was
    // never pushed.
    ASSERT_GT(glm::length(expected), 1.0f);
    auto* body = prop->childAt(static_cast<std::size_t>(c.index)).GetComponent<sc::Rigidbody>();
    ASSERT_NE(body, nullptr);
    expectNear(body->velocity(), expected);
    EXPECT_EQ(body->mass, 1.0f);
}

TEST_F(PropFixture, DoorGetsItsBoxAndTheDoorThrow) {
    auto* door = static_cast<doorController*>(makeProp(PropKind::Door, 1));
    // The box's centre and size are set before the break because the 3D collider formed by it has
    // to take them over.
    door->center = {0, 0, 0};
    door->size = {1, 4, 0.5f};
    door->calculateDamage(1, false);
    runUntilDebris();
    auto* box = prop->GetComponent<sc::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, sc::Vec3(1, 4, 0.5f));
    expectNear(prop->GetComponent<sc::Rigidbody>()->velocity(), expectedThrow(1500, {-5, -1, -2.5f}));
}

TEST_F(PropFixture, TankerGetsItsBoxDragAndThrow) {
    auto* tanker = static_cast<oilTanker*>(makeProp(PropKind::Tanker, 1));
    // The explosion centre lies at (-5, -1, -5) from the object's origin. With the box centre at
    // (0.5, 1, 0), that is (-5.5, -2, -5) from the centre of mass, the offset used for the
    // expected throw.
    tanker->center = {0.5f, 1, 0};
    tanker->size = {6, 2, 2};
    tanker->calculateDamage(1, false);
    runUntilDebris();
    auto* box = prop->GetComponent<sc::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center, sc::Vec3(0.5f, 1, 0));
    EXPECT_EQ(box->size, sc::Vec3(6, 2, 2));
    auto* body = prop->GetComponent<sc::Rigidbody>();
    EXPECT_FLOAT_EQ(body->drag, DebrisFlight::kDrag);  // its own 0.6 1/s is below every wreck's
    // The push aims at the centre of mass, which the box's centre moves off the object's origin.
    expectNear(body->velocity(), expectedThrow(1200, sc::Vec3(-5, -1, -5) - tanker->center));
}

class BlastEffectTest : public PropFixture, public ::testing::WithParamInterface<PropKind> {};

INSTANTIATE_TEST_SUITE_P(AllProps, BlastEffectTest,
                         ::testing::Values(PropKind::Crates, PropKind::Barrels, PropKind::Door,
                                           PropKind::Tanker),
                         [](const auto& info) { return std::string(tagOf(info.param)); });

// Every prop's break shows the level's shared blast at the prop (the tanker's once showed none).
TEST_P(BlastEffectTest, SharedBlastEffectRestartsAtTheProp) {
    sc::SceneObject* blast = runtime.createObject("blast");
    auto* counter = blast->AddComponent<EnableCounter>();
    // The effect has to be on the level before the prop breaks, and the prop stands away from the
    // origin so that a blast left where it was created fails the position check.
    level->blastEffect = blast;
    makeProp(GetParam(), 1, {20, 3, -1})->calculateDamage(1, true);
    runUntilDebris();
    EXPECT_EQ(counter->enables, 2);
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_EQ(blast->transform().position(), sc::Vec3(20, 3, -1));
}

TEST_F(PropFixture, BreakOperationsRunByName) {
    const std::pair<PropKind, const char*> ops[] = {{PropKind::Crates, "crashCrates"},
                                                    {PropKind::Barrels, "crashCrates"},
                                                    {PropKind::Door, "crashDoor"},
                                                    {PropKind::Tanker, "crashTanker"}};
    for (const auto& [kind, op] : ops) {
        // makeProp returns the Damageable side of the prop, so a dynamic_cast is needed to reach
        // the component that carries the type information.
        auto* component = dynamic_cast<sc::Component*>(makeProp(kind, 50));
        ASSERT_NE(component, nullptr);
        const sc::OpInfo* info = component->type().findOp(op);
        ASSERT_NE(info, nullptr) << op;
        // No damage is dealt, so the prop still has Health 50: the operation itself must do the
        // breaking.
        info->call(*component, sc::OpArg{});
        EXPECT_EQ(prop->GetComponent<sc::BoxCollider2D>(), nullptr) << op;
        EXPECT_LT(runUntilDebris(), 0.3f) << op;
    }
}

}  // namespace
