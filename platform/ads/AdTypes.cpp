#include "platform/ads/AdTypes.h"

#include "platform/ads/AdScreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTypes.h"

namespace sc {

void registerAdTypes() {
    // Registering a class again would rebuild its field list under live components.
    if (!Registry::find<Canvas>()) registerUiTypes();
    if (!Registry::find<AdScreen>()) registerComponent<AdScreen>("AdScreen");
}

}  // namespace sc
