#include "app/PlatformModules.h"

#include "app/demo/DemoTypes.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayService.h"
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

void addHeadlessModules(Runtime& runtime) {
    runtime.addSubsystem<DisplayService>();
    runtime.addSubsystem<RenderSystem>();
    runtime.addSubsystem<UiSystem>();
}

}  // namespace sc::app
