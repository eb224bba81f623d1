/*
 * Keeps the display settings of a run and hands never-sleep, vsync and links on to the backend.
 */
#include "platform/display/DisplayService.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/HeadlessDisplayBackend.h"
#include "platform/display/Links.h"

namespace sc {

DisplayService::DisplayService(std::unique_ptr<DisplayBackend> backend) : backend_(std::move(backend)) {
    // The other methods use backend_ without a null check, so it must be set here.
    if (!backend_) backend_ = std::make_unique<HeadlessDisplayBackend>();
}

void DisplayService::setScreenSize(int width, int height) {
    // A reported 0 × 720 is kept as 1 × 720, so neither side can be 0.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void DisplayService::setNeverSleep(bool on) {
    neverSleep_ = on;
    backend_->setNeverSleep(on);
}

void DisplayService::setVSyncCount(int count) {
    vSyncCount_ = std::max(count, 0);
    backend_->setVSyncCount(vSyncCount_);
}

void DisplayService::openUrl(const std::string& url) {
    if (!Links::wellFormed(url)) {
        log::error("open url: not a link, not opened: \"" + url + "\"");
        return;
    }
    backend_->openUrl(url);
}

}  // namespace sc
