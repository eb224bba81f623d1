#pragma once
// Display settings without a screen: links are logged as "open url: ...", nothing else happens.
#include "platform/display/DisplayBackend.h"

namespace sc {

class HeadlessDisplayBackend final : public DisplayBackend {
  public:
    void setNeverSleep(bool) override {}
    void setVSyncCount(int) override {}
    void openUrl(const std::string& url) override;
};

}  // namespace sc
