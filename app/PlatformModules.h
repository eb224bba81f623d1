#pragma once
// The engine modules a run needs beside input: their scene types, and the display, render and
// UI modules on the front end's back ends.
#include <memory>

namespace sc {
class Runtime;
class DisplayBackend;
class Renderer;
}  // namespace sc

namespace sc::app {

// Registers the render and UI types scene files may name, and the demo's (idempotent); the
// game registers the other modules' types with its own.
void registerPlatformTypes();
// Display, render and UI modules (null back ends stand in for missing ones); MeshColliders get
// their triangles from the MeshRenderer on their object.
void addPresentationModules(Runtime& runtime, std::unique_ptr<DisplayBackend> display,
                            std::unique_ptr<Renderer> renderer);
// Display (1280 × 720, links only logged), rendering on the null renderer, the UI.
void addHeadlessModules(Runtime& runtime);

}  // namespace sc::app
