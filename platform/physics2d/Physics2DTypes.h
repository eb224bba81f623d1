#pragma once
// Registers the 2D physics components, structs and enumerations with the type registry.
namespace sc {

// Idempotent. Call it at start-up, before any of these components is created: a component class
// first created unregistered keeps an incomplete field list.
void registerPhysics2DTypes();

}  // namespace sc
