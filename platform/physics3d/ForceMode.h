#pragma once
// How Rigidbody::AddForce reads its vector.
namespace sc {

enum class ForceMode {
    Force,          // N, acts over the next physics step
    Acceleration,   // m/s², acts over the next physics step whatever the mass
    Impulse,        // N·s, at once
    VelocityChange  // m/s, at once whatever the mass
};

}  // namespace sc
