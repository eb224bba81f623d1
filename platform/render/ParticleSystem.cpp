/*
 * Advances particles with simple physics and draws new ones from the runtime's random source. Each
 * Update passes the frame's delta to simulate, which first ages and moves the live particles, then
 * emits for the slice of the cycle just covered. Bursts and the steady rate both go through Emit
 * to spawn, where the particle cap is enforced. Two flags steer it: a one-shot system past its
 * duration is still playing but no longer emitting, until its last particle is gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace sc {

namespace {

constexpr float kGravity = 9.81f;  // world units per second²
constexpr float kTwoPi = 6.2831853f;

}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("shape", &ParticleSystem::shape)
        .field("texture", &ParticleSystem::texture)
        .field("additive", &ParticleSystem::additive)
        .field("fadeOut", &ParticleSystem::fadeOut)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop)
        .op("Clear", &ParticleSystem::Clear)
        .op("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Play() {
    // A one-shot whose emission has ended passes this test even while old particles live, and
    // starts a new cycle beside them.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        spawn();
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    Clear();
    // Gets past the early return in Play, which would otherwise keep the old cycle time and carry.
    playing_ = false;
    Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    simulate(Time::deltaTime());
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    Vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local particles are stored in the object's space, and gravity is turned into it so that they
    // still fall along the world's y axis.
    if (simulationSpace == ParticleSimulationSpace::Local)
        gravity = transform().InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, because that one has not been
            // stepped yet. Removal is cheap but does not keep the particles in order of birth.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    // Emission comes after the movement step, so newborn particles stay at age 0 where they were
    // born until the next step.
    if (playing_ && emitting_) {
        // The floor makes each pass of the loop below use up time; a duration of 0 would keep it
        // from ending.
        const float cycle = std::max(duration, 0.01f);
        float from = cycleTime_;
        float to = cycleTime_ + dt;
        // A step may cross the end of a cycle. With duration 5, cycleTime_ 4.9 and dt 0.3, a
        // looping system emits for 4.9 to 5, then for 0 to 0.2, and keeps 0.2.
        while (to >= cycle && emitting_) {
            emitBursts(from, cycle);
            emitRate(from, cycle);
            if (!looping) {
                emitting_ = false;
                to = cycle;
                break;
            }
            from = 0.0f;
            to -= cycle;
        }
        if (emitting_) {
            emitBursts(from, to);
            emitRate(from, to);
        }
        cycleTime_ = to;
    }
    // A finished one-shot system stops playing once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::emitRate(float from, float to) {
    // Carries the fraction between steps. At 10 per second and steps of 0.016 s each adds 0.16:
    // six steps give 0.96 and no particle, the seventh gives 1.12, which emits one and leaves
    // 0.12.
    rateCarry_ += std::max(rateOverTime, 0.0f) * (to - from);
    const int whole = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::emitBursts(float from, float to) {
    // Half-open [from, to): a burst at 0 fires on the first step of each cycle.
    for (const ParticleBurst& burst : bursts) {
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
}

void ParticleSystem::spawn() {
    // Particles over the cap are dropped, not postponed: emitRate has already taken them off its
    // carry.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Random& random = gameObject().runtime().random();
    Vec3 position(0.0f);
    Vec3 direction(0.0f, 0.0f, 1.0f);
    const float radius = std::max(shape.radius, 0.0f);
    if (shape.type == ParticleShapeType::Cone) {
        const float phi = random.range(0.0f, kTwoPi);
        // The square root spreads births evenly over the disc. The same factor sets the tilt, so
        // particles lean further out towards the rim: a random value of 0.25 with angle 30 gives
        // half the radius and 15 degrees.
        const float spread = std::sqrt(random.value());
        const float tilt = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * spread;
        position = Vec3(std::cos(phi), std::sin(phi), 0.0f) * (radius * spread);
        direction = Vec3(std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt));
    } else {
        // An even z with an even phi gives directions spread evenly over the sphere. The cube root
        // below does the same for the volume: 0.125 lands at half the radius.
        const float z = random.range(-1.0f, 1.0f);
        const float phi = random.range(0.0f, kTwoPi);
        const float ring = std::sqrt(std::max(1.0f - z * z, 0.0f));
        direction = Vec3(ring * std::cos(phi), ring * std::sin(phi), z);
        position = direction * (radius * std::cbrt(random.value()));
    }
    Particle p;
    p.velocity = direction * startSpeed;
    p.position = position;
    // World particles are converted once, at birth, and do not follow the object when it moves
    // later.
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(direction) * startSpeed;
    }
    // Kept above zero because currentColor divides by it.
    p.lifetime = std::max(startLifetime, 0.001f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p.position
                                                             : transform().TransformPoint(p.position);
}

Color ParticleSystem::currentColor(const Particle& p) const {
    Color c = p.color;
    if (fadeOut) c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

}  // namespace sc
