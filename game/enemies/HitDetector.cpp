/*
 * Switches its object's 2D body from kinematic in Start to dynamic on a collision; later
 * collisions set the same type again.
 */
#include "game/enemies/HitDetector.h"

#include "platform/physics2d/Rigidbody2D.h"

namespace game {

void HitDetector::Start() {
    if (auto* body = GetComponent<sc::Rigidbody2D>()) body->setBodyType(sc::RigidbodyType2D::Kinematic);
}

void HitDetector::OnCollisionEnter2D(const sc::Collision2D&) {
    if (auto* body = GetComponent<sc::Rigidbody2D>()) body->setBodyType(sc::RigidbodyType2D::Dynamic);
}

}  // namespace game
