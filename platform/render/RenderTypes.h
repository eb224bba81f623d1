#pragma once
// Registers the render components and their value types with the registry (idempotent).
namespace sc {

void registerRenderTypes();

}  // namespace sc
