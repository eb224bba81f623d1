#pragma once
// The engine modules a run needs beside input: their scene types and, for a headless run, the
// display, render and UI modules on their null back ends.
namespace sc {
class Runtime;
}

namespace sc::app {

// Registers every platform type scene files may name, and the demo's (idempotent).
void registerPlatformTypes();
// Display (1280 × 720, nothing opened), rendering on the null renderer, the UI.
void addHeadlessModules(Runtime& runtime);

}  // namespace sc::app
