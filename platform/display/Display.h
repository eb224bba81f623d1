#pragma once
// Game code's view of the screen: size in pixels, keeping it awake, the frame-rate cap, vsync
// and opening a web link. A facade over the live runtime's DisplayService; without one (tests
// that build no front end) reads give the headless defaults, writes are dropped and links are
// only logged.
#include <string_view>

namespace sc {

class Display {
  public:
    static int screenWidth();
    static int screenHeight();
    static bool neverSleep();
    static void setNeverSleep(bool on);
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static int vSyncCount();
    static void setVSyncCount(int count);
    static void openUrl(std::string_view url);
};

}  // namespace sc
