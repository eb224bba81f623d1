#pragma once
// The numbers 2D physics takes. Box2D asserts on a negative damping, mass or density and on
// values that are not finite, and loses all precision far from the origin; content is checked
// against these when it loads (TypeBuilder::within), and a value from game code outside them is
// refused with one error line (Refusal2D).
#include <string>
#include <string_view>

namespace sc {

struct Limits2D {
    static constexpr float kWorldExtent = 1e6f;  // m: positions, sizes, offsets, points, ray lengths
    static constexpr float kMaxMass = 1e9f;      // kg; densities kg/m²
    static constexpr float kMaxDamping = 1e6f;   // 1/s: drags, joint frequency and damping ratio
    static constexpr float kMaxGravityScale = 1e3f;
    static constexpr float kMaxFriction = 1e6f;  // friction and bounciness factors
    static constexpr float kMaxForce = 1e9f;     // N and N·m; speeds in units/s and degrees/s
};

// Says once per owner that a value was refused: `accepts` answers whether every value lies in
// min .. max, logging "2D physics: <who>: <what> <value> refused (outside min .. max)" the first
// time one does not.
class Refusal2D {
  public:
    bool accepts(std::string_view who, std::string_view what, float min, float max,
                 std::initializer_list<float> values);

  private:
    bool logged_ = false;
};

}  // namespace sc
