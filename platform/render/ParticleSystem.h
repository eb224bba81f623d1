#pragma once
// A CPU particle emitter simulated in game time with the runtime's seeded Random, so a run
// replays exactly. Emission runs for `duration` seconds (again and again when looping): a
// steady rate plus bursts. Stop() ends emission and lets live particles finish; switching the
// object off clears it, switching it on plays it again when playOnAwake is set.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/PoolAllocator.h"
#include "platform/render/ParticleSettings.h"

namespace sc {

class ParticleSystem : public Component {
  public:
    float duration = 5.0f;  // s of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;         // s
    float startSpeed = 5.0f;            // world units per second
    float startSize = 1.0f;             // world units
    Color startColor = Color::white();  // taken by each particle when it is born
    float gravityModifier = 0.0f;       // times 9.81 world units per second², downwards
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;          // particles per second
    PooledVector<ParticleBurst> bursts;  // pooled, like the particles: impacts come and go
    ParticleShape shape;
    std::string texture = "particle";  // a TextureCatalog name; empty: plain squares
    bool additive = true;              // glow (added light) rather than alpha blending
    bool fadeOut = true;               // alpha falls to 0 over each particle's life

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    struct Particle {
        Vec3 position{0.0f};  // in the simulation space
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    void Play();
    void Stop();
    void Clear();
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const PooledVector<Particle>& particles() const { return particles_; }
    // Where a particle is drawn, in world space.
    Vec3 worldPosition(const Particle& p) const;
    // Its colour now (faded with age when fadeOut is set).
    Color currentColor(const Particle& p) const;

    // Advances the system by `dt` seconds of game time; Update calls it.
    void simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void emitRate(float from, float to);
    void emitBursts(float from, float to);
    void spawn();

    // From the object pool: an impact's particles come back with it and serve the next one.
    PooledVector<Particle> particles_;
    float cycleTime_ = 0.0f;  // s into the current cycle
    float rateCarry_ = 0.0f;  // fraction of a particle owed by the steady rate
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace sc
