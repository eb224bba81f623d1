#pragma once
// One smoothed axis. Each frame it is given its raw target (-1..1) and moves towards it:
// at `Sensitivity` units/s while the target is not 0, back to 0 at `Gravity` units/s when the
// target is 0, and from the opposite side it first snaps to 0 so a reversal answers at once.
namespace sc {

class VirtualAxis {
  public:
    static constexpr float Sensitivity = 3;  // units/s towards a non-zero target
    static constexpr float Gravity = 3;      // units/s back to 0

    // dt in seconds of real time.
    void step(float target, float dt);
    void reset() { raw_ = value_ = 0; }

    float raw() const { return raw_; }
    float value() const { return value_; }

  private:
    float raw_ = 0;
    float value_ = 0;
};

}  // namespace sc
