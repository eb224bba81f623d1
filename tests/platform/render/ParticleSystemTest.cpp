// Particle emission in game time: bursts and rate, start colour taken at birth, Stop letting
// live particles finish, and a restart when the object is switched off and on.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"

using namespace sc;

namespace {

constexpr float kFrame = 0.05f;  // s

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { registerRenderTypes(); }

    // A burst of `count` at time 0, no steady rate, particles living `lifetime` seconds.
    ParticleSystem* burster(int count, float lifetime, bool looping = false) {
        SceneObject* object = runtime.createObject("Sparks");
        // Filled in while the object is off, so that switching it on below starts the system with
        // its final settings.
        object->SetActive(false);
        auto* ps = object->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->bursts = {{0.0f, count}};
        ps->startLifetime = lifetime;
        ps->duration = 1.0f;
        ps->looping = looping;
        object->SetActive(true);
        return ps;
    }
    void run(float seconds) {
        // The small margin absorbs the rounding of the summed frame times: run(1.0f) makes 20
        // frames, never a 21st because the sum fell just short of 1.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            runtime.frame(kFrame);
    }

    Runtime runtime;
};

TEST_F(ParticleSystemTest, BurstFiresOnTheFirstFrameAndLoopingRepeatsItEachCycle) {
    ParticleSystem* once = burster(7, 10.0f);
    ParticleSystem* looped = burster(3, 10.0f, true);
    EXPECT_EQ(once->particleCount(), 0);
    runtime.frame(kFrame);
    EXPECT_EQ(once->particleCount(), 7);
    EXPECT_EQ(looped->particleCount(), 3);
    run(1.0f);  // past the end of the first cycle
    EXPECT_EQ(once->particleCount(), 7);
    EXPECT_FALSE(once->isEmitting());
    // 1.05 s have passed and a cycle lasts 1 s, so the burst has fired twice, 3 + 3. With a
    // lifetime of 10 s none of the first three has died.
    EXPECT_EQ(looped->particleCount(), 6);
}

TEST_F(ParticleSystemTest, SteadyRateEmitsItsCountPerSecond) {
    ParticleSystem* ps = burster(0, 10.0f, true);
    ps->rateOverTime = 20;
    run(1.0f);
    // One particle of slack, as a birth may fall on either side of the last frame's edge.
    EXPECT_NEAR(ps->particleCount(), 20, 1);
}

TEST_F(ParticleSystemTest, ChangingStartColorColoursOnlyParticlesBornAfterwards) {
    ParticleSystem* ps = burster(0, 10.0f, true);
    ps->rateOverTime = 20;
    // Keeps a particle's age out of the exact colour comparisons below.
    ps->fadeOut = false;
    const Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
    ps->startColor = red;
    run(0.5f);
    const int before = ps->particleCount();
    ASSERT_GT(before, 0);
    ps->startColor = blue;
    run(0.5f);
    int reds = 0, blues = 0;
    for (const auto& p : ps->particles()) {
        reds += p.color == red ? 1 : 0;
        blues += p.color == blue ? 1 : 0;
    }
    // Equality shows two things: no live particle was recoloured, and none was born red after the
    // change.
    EXPECT_EQ(reds, before);
    EXPECT_EQ(reds + blues, ps->particleCount());
    EXPECT_GT(blues, 0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLiveParticlesLiveOutTheirLifetime) {
    ParticleSystem* ps = burster(5, 1.0f, true);
    ps->rateOverTime = 10;
    run(0.5f);
    const int alive = ps->particleCount();
    // More than the burst of 5, so the steady rate is known to be running before it is stopped.
    ASSERT_GT(alive, 5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // The oldest particle is now about 0.75 s old, under its 1 s lifetime. The further second
    // below takes even the youngest past it.
    run(0.25f);
    EXPECT_EQ(ps->particleCount(), alive);  // none born, none old enough to die
    run(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, SwitchingTheObjectOffAndOnClearsAndPlaysAgain) {
    ParticleSystem* ps = burster(4, 10.0f);
    run(2.0f);  // the one-shot cycle is over
    EXPECT_FALSE(ps->isEmitting());
    ps->gameObject().SetActive(false);
    // Cleared by the switch itself, with no frame run in between.
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    runtime.frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 4);

    // The flag counts at every activation, not only the first, so this time the object comes back
    // silent.
    ps->playOnAwake = false;
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, LocalParticlesRideWithTheObjectWorldParticlesStayBehind) {
    ParticleSystem* local = burster(1, 10.0f);
    ParticleSystem* world = burster(1, 10.0f);
    for (ParticleSystem* ps : {local, world}) {
        // No speed and no radius: a particle is born exactly at its object and stays put, so any
        // offset measured below comes from moving the object.
        ps->startSpeed = 0;
        ps->shape.radius = 0;
    }
    world->simulationSpace = ParticleSimulationSpace::World;
    runtime.frame(kFrame);
    local->transform().setPosition(Vec3(5, 0, 0));
    world->transform().setPosition(Vec3(5, 0, 0));
    EXPECT_NEAR(local->worldPosition(local->particles()[0]).x, 5.0f, 1e-4f);
    EXPECT_NEAR(world->worldPosition(world->particles()[0]).x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* ps = burster(1, 10.0f);
    ps->startSpeed = 0;
    ps->shape.radius = 0;
    ps->gravityModifier = 1;
    // This frame fires the burst; the fall is then timed over the following second. The limit of
    // -4 leaves room for the error of stepping frame by frame.
    runtime.frame(kFrame);
    run(1.0f);
    EXPECT_LT(ps->particles()[0].position.y, -4.0f);  // about 9.81 / 2 after one second
}

std::vector<Vec3> burstPositions(std::uint64_t seed) {
    registerRenderTypes();
    // The seed is an argument of the Runtime constructor, so this helper makes its own runtime and
    // cannot use the fixture's.
    Runtime runtime({"", seed});
    auto* ps = runtime.createObject("P")->AddComponent<ParticleSystem>();
    ps->bursts = {{0.0f, 5}};
    runtime.frame(kFrame);
    runtime.frame(kFrame);
    std::vector<Vec3> out;
    for (const auto& p : ps->particles())
        out.push_back(p.position);
    return out;
}

TEST(ParticleSeedTest, SameSeedGivesTheSameParticles) {
    // Exact comparison without a tolerance: the same seed must repeat every position to the last
    // bit.
    EXPECT_EQ(burstPositions(3), burstPositions(3));
    EXPECT_NE(burstPositions(3), burstPositions(4));
}

}  // namespace
