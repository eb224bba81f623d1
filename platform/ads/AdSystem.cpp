#include "platform/ads/AdSystem.h"

#include "platform/ads/AdService.h"
#include "platform/core/Runtime.h"

namespace sc {

void AdSystem::animate(Runtime& runtime, float /*dt*/) {
    AdService::tick(runtime.clock().unscaledDeltaTime);
}

}  // namespace sc
