/*
 * Both front ends go through one function here: the window passes real back ends, the headless run
 * passes null ones, so the set of modules is the same in either.
 */
#include "app/PlatformModules.h"

#include "app/demo/DemoTypes.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayService.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/render/MeshTriangles.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace sc::app {

void registerPlatformTypes() {
    registerRenderTypes();
    registerUiTypes();
    demo::registerDemoTypes();
}

void addPresentationModules(Runtime& runtime, std::unique_ptr<DisplayBackend> display,
                            std::unique_ptr<Renderer> renderer) {
    runtime.addSubsystem<DisplayService>(std::move(display));
    runtime.addSubsystem<RenderSystem>(std::move(renderer));
    runtime.addSubsystem<UiSystem>();
    // Physics gets the triangles through this function.
    Physics3DWorld::of(runtime).setMeshShapeSource(meshTriangles);
}

void addHeadlessModules(Runtime& runtime) {
    addPresentationModules(runtime, nullptr, nullptr);
    // Has to follow the call above, which adds the RenderSystem looked up here.
    runtime.subsystem<RenderSystem>()->setCollectsEveryFrame(false);
}

}  // namespace sc::app
