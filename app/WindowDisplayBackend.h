#pragma once
// Display settings on the game window: never-sleep and vsync through the window, links through
// the system browser (SDL, never a shell).
#include "platform/display/DisplayBackend.h"
#include "platform/display/Links.h"

namespace sc {
class Window;
}

namespace sc::app {

class WindowDisplayBackend final : public DisplayBackend {
  public:
    explicit WindowDisplayBackend(Window& window) : window_(window) {}
    void setNeverSleep(bool on) override;
    void setVSyncCount(int count) override;
    void openUrl(const std::string& url) override;

  private:
    Window& window_;
    Links links_{Links::Mode::System};
};

}  // namespace sc::app
