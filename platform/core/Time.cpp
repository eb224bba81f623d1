/*
 * Forwards each call to the clock of the current runtime, looked up anew every time, so no clock
 * is cached here.
 */
#include "platform/core/Time.h"

#include "platform/core/Runtime.h"

namespace sc {

namespace {
Clock& clock() {
    return Runtime::current().clock();
}
}  // namespace

float Time::deltaTime() {
    return clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
float Time::timeScale() {
    return clock().timeScale;
}
void Time::setTimeScale(float scale) {
    // Negative scales become 0, so -1 stops game time.
    clock().timeScale = scale < 0 ? 0 : scale;
}
double Time::time() {
    // Inside a fixed step, game time is the time simulated so far by fixed steps, not the frame's
    // time.
    return clock().inFixedStep ? clock().fixedTime : clock().time;
}
double Time::realtimeSinceStartup() {
    return clock().realtime;
}
std::uint64_t Time::frameCount() {
    return clock().frameCount;
}

}  // namespace sc
