#pragma once
// What the platform does for the display settings: the window build talks to SDL, the headless
// one only logs.
#include <string>

namespace sc {

class DisplayBackend {
  public:
    virtual ~DisplayBackend() = default;
    virtual void setNeverSleep(bool on) = 0;
    virtual void setVSyncCount(int count) = 0;
    virtual void openUrl(const std::string& url) = 0;
};

}  // namespace sc
