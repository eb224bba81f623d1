#pragma once
// The value types a ParticleSystem's scene fields use: bursts and the emitter shape.
#include "platform/core/Reflection.h"

namespace sc {

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;

    static void Reflect(TypeBuilder<ParticleBurst>& t) {
        t.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
    }
};

// Cone: from a disc of `radius` in the local xy plane, flying within `angle` degrees of local
// +z (tilting outward with the distance from the centre). Sphere: from inside a ball of
// `radius`, flying straight out.
enum class ParticleShapeType { Cone, Sphere };

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25.0f;  // degrees
    float radius = 1.0f;  // world units

    static void Reflect(TypeBuilder<ParticleShape>& t) {
        t.field("type", &ParticleShape::type)
            .field("angle", &ParticleShape::angle)
            .field("radius", &ParticleShape::radius);
    }
};

// Local: particles ride along with the object. World: once emitted they stay where they are.
enum class ParticleSimulationSpace { Local, World };

}  // namespace sc
