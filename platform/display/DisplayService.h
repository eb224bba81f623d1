#pragma once
// The display state of a run: screen size in pixels, never-sleep, the frame-rate cap and vsync.
// The front end adds one to the runtime with the backend of its window (or the headless one).
#include <memory>
#include <string>

#include "platform/core/Subsystem.h"
#include "platform/display/DisplayBackend.h"

namespace sc {

class DisplayService final : public Subsystem {
  public:
    static constexpr int kHeadlessWidth = 1280;  // px
    static constexpr int kHeadlessHeight = 720;  // px
    static constexpr int kDefaultFrameRate = 35;

    // Without a backend it behaves headless.
    explicit DisplayService(std::unique_ptr<DisplayBackend> backend = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    // The window loop reports the drawable size here whenever it changes.
    void setScreenSize(int width, int height);

    bool neverSleep() const { return neverSleep_; }
    void setNeverSleep(bool on);
    // Frames per second the window loop caps at; 0 or less: no cap.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // 0: present at once; 1 or more: wait for the vertical blank.
    int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int count);
    // A malformed link (see Links::wellFormed) is logged and not opened.
    void openUrl(const std::string& url);

  private:
    std::unique_ptr<DisplayBackend> backend_;
    int width_ = kHeadlessWidth;
    int height_ = kHeadlessHeight;
    bool neverSleep_ = false;
    int targetFrameRate_ = kDefaultFrameRate;
    int vSyncCount_ = 0;
};

}  // namespace sc
