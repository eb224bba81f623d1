#pragma once
// The loop without a window: every frame lasts exactly 1/35 s of game and real time (never the
// wall clock), so the same options always make the same run.
#include <cstdint>
#include <optional>

#include "app/LaunchOptions.h"

namespace sc::app {

class GameSession;

class HeadlessLoop {
  public:
    static constexpr float FrameSeconds = 1.0f / 35;

    // The smaller of --frames and --seconds × 35 (rounded up); none: run until the game quits.
    static std::optional<std::uint64_t> frameLimit(const LaunchOptions& options);

    explicit HeadlessLoop(GameSession& session) : session_(session) {}
    // Runs frames until the limit or a quit request; returns how many ran.
    std::uint64_t run(std::optional<std::uint64_t> limit);

  private:
    GameSession& session_;
};

}  // namespace sc::app
