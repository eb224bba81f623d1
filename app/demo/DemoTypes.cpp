/*
 * Ties the demo components to the names they are registered under.
 */
#include "app/demo/DemoTypes.h"

#include "app/demo/DemoBeam.h"
#include "app/demo/DemoDriver.h"

namespace sc::demo {

void registerDemoTypes() {
    registerComponent<DemoDriver>("DemoDriver");
    registerComponent<DemoBeam>("DemoBeam");
}

}  // namespace sc::demo
