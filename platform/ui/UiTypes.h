#pragma once
// Registers the UI components and their value types with the registry (idempotent).
namespace sc {

void registerUiTypes();

}  // namespace sc
