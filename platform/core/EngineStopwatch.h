#pragma once
// Time spent inside a physics engine's own step, summed over a run. Off by default (no clock
// reads then); the benchmarks turn it on to compare a whole frame with the engine work in it.
#include <chrono>

namespace sc {

class EngineStopwatch {
  public:
    void setOn(bool on) { on_ = on; }
    bool on() const { return on_; }
    double seconds() const { return seconds_; }

    template <class F>
    void time(F&& step) {
        if (!on_) {
            step();
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        step();
        seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

  private:
    bool on_ = false;
    double seconds_ = 0;  // since the stopwatch was made
};

}  // namespace sc
