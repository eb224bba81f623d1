/*
 * Passes the display module's settings and links on to the window and the link opener.
 */
#include "app/WindowDisplayBackend.h"

#include "platform/core/Log.h"
#include "platform/render/Window.h"

namespace sc::app {

void WindowDisplayBackend::setNeverSleep(bool on) {
    window_.setNeverSleep(on);
}

void WindowDisplayBackend::setVSyncCount(int count) {
    // Any positive count just turns vsync on, so 2 acts like 1.
    if (!window_.setVsync(count > 0)) log::error("vsync cannot be changed on this display");
}

void WindowDisplayBackend::openUrl(const std::string& url) {
    links_.openUrl(url);
}

}  // namespace sc::app
