// A HitDetector body hangs still until something collides with it, then falls for good.
#include <gtest/gtest.h>

#include "../LevelFixture.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/enemies/HitDetector.h"

using namespace game;
using namespace game::test;

namespace {

class HitDetectorTest : public LevelFixture {
  protected:
    HitDetectorTest() { registerEnemiesTypes(); }
};

TEST_F(HitDetectorTest, HangsWithoutSupportUntilHitThenFalls) {
    sc::SceneObject* hanging = box("Rock", {0, 5, 0}, {2, 1}, sc::RigidbodyType2D::Dynamic);
    hanging->AddComponent<HitDetector>();
    auto* body = hanging->GetComponent<sc::Rigidbody2D>();

    run(1);
    EXPECT_EQ(body->bodyType(), sc::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(hanging->transform().position().y, 5);

    // Anything that collides with it (here a box dropped on it) sets it free.
    box("Crate", {0, 7, 0}, {1, 1}, sc::RigidbodyType2D::Dynamic);
    run(1);
    EXPECT_EQ(body->bodyType(), sc::RigidbodyType2D::Dynamic);
    EXPECT_LT(hanging->transform().position().y, 4);
}

TEST_F(HitDetectorTest, StaysFreeAfterTheFirstHit) {
    sc::SceneObject* hanging = box("Rock", {0, 5, 0}, {2, 1}, sc::RigidbodyType2D::Dynamic);
    hanging->AddComponent<HitDetector>();
    ground("Floor", {0, 0, 0}, {20, 1}, "Path");
    box("Crate", {0, 7, 0}, {1, 1}, sc::RigidbodyType2D::Dynamic);
    run(3);  // hit, falls and lands on the floor: later collisions leave it dynamic
    auto* body = hanging->GetComponent<sc::Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), sc::RigidbodyType2D::Dynamic);
    EXPECT_NEAR(hanging->transform().position().y, 1.0f, 0.1f);
}

}  // namespace
