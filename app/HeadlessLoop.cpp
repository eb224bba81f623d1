/*
 * Steps a GameSession through fixed-length frames until the limit or a quit request, whichever
 * comes first.
 */
#include "app/HeadlessLoop.h"

#include <algorithm>
#include <cmath>

#include "app/GameSession.h"

namespace sc::app {

std::optional<std::uint64_t> HeadlessLoop::frameLimit(const LaunchOptions& options) {
    std::optional<std::uint64_t> limit = options.frames;
    // A part of a frame counts as a whole one: 0.5 s is 17.5 frames and gives 18.
    if (options.seconds) {
        // The tiny allowance keeps 1 s at 35 frames despite the rounding of 1/35.
        const auto bySeconds = static_cast<std::uint64_t>(std::ceil(*options.seconds * 35 - 1e-9));
        limit = limit ? std::min(*limit, bySeconds) : bySeconds;
    }
    return limit;
}

std::uint64_t HeadlessLoop::run(std::optional<std::uint64_t> limit) {
    Runtime& runtime = session_.runtime();
    std::uint64_t count = 0;
    while (!runtime.quitRequested() && (!limit || count < *limit)) {
        // Input goes in first, so the frame sees its own timeline entries.
        session_.beforeFrame();
        runtime.frame(FrameSeconds);
        ++count;
    }
    return count;
}

}  // namespace sc::app
