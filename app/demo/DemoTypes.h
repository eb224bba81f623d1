#pragma once
// The demo scene's own components, registered with the registry (idempotent).
namespace sc::demo {

void registerDemoTypes();

}  // namespace sc::demo
