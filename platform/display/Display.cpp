/*
 * Gives game code static access to screen settings and links by forwarding to the DisplayService
 * of the current runtime. The service is looked up on each call and no pointer is kept, so calls
 * follow whichever runtime is live at that moment.
 */
#include "platform/display/Display.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayService.h"

namespace sc {

namespace {

// exists() is asked first so that current() is reached only with a live runtime. Callers must
// check the result for null.
DisplayService* service() {
    return Runtime::exists() ? Runtime::current().subsystem<DisplayService>() : nullptr;
}

}  // namespace

int Display::screenWidth() {
    const DisplayService* s = service();
    return s ? s->width() : DisplayService::kHeadlessWidth;
}

int Display::screenHeight() {
    const DisplayService* s = service();
    return s ? s->height() : DisplayService::kHeadlessHeight;
}

bool Display::neverSleep() {
    const DisplayService* s = service();
    return s && s->neverSleep();
}

void Display::setNeverSleep(bool on) {
    if (DisplayService* s = service()) s->setNeverSleep(on);
}

int Display::targetFrameRate() {
    const DisplayService* s = service();
    return s ? s->targetFrameRate() : DisplayService::kDefaultFrameRate;
}

void Display::setTargetFrameRate(int fps) {
    if (DisplayService* s = service()) s->setTargetFrameRate(fps);
}

int Display::vSyncCount() {
    const DisplayService* s = service();
    // 0 is also what a new DisplayService starts with.
    return s ? s->vSyncCount() : 0;
}

void Display::setVSyncCount(int count) {
    if (DisplayService* s = service()) s->setVSyncCount(count);
}

void Display::openUrl(std::string_view url) {
    if (DisplayService* s = service())
        s->openUrl(std::string(url));
    else
        log::info("open url: " + std::string(url));
}

}  // namespace sc
