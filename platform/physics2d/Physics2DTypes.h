#pragma once
// Registers the 2D physics components, structs and enumerations with the type registry.
namespace sc {

// Idempotent; call once before loading content that names these types.
void registerPhysics2DTypes();

}  // namespace sc
