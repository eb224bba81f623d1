#pragma once
// A vector of which only some axes count: "move from y = 1000" names y alone, "scale from
// (0, 0)" names x and y and leaves z as it is. A full Vec3 names all three axes.
#include <cstdint>

#include "platform/core/Math.h"

namespace sc {

struct AxisValues {
    Vec3 value{0, 0, 0};
    std::uint8_t axes = 0;  // bit 0 x, bit 1 y, bit 2 z

    // Implicit on purpose: Tween::MoveTo(obj, Vec3(...)) and Tween::ScaleFrom(obj, {0, 0}).
    AxisValues(const Vec3& v) : value(v), axes(0b111) {}
    AxisValues(const Vec2& v) : value(v.x, v.y, 0), axes(0b011) {}
    AxisValues(float x, float y) : value(x, y, 0), axes(0b011) {}
    AxisValues(float x, float y, float z) : value(x, y, z), axes(0b111) {}

    static AxisValues x(float v) { return {Vec3(v, 0, 0), 0b001}; }
    static AxisValues y(float v) { return {Vec3(0, v, 0), 0b010}; }
    static AxisValues z(float v) { return {Vec3(0, 0, v), 0b100}; }

    bool has(int axis) const { return (axes >> axis) & 1u; }
    bool overlaps(const AxisValues& other) const { return (axes & other.axes) != 0; }
    // `base` with the named axes replaced by this value.
    Vec3 over(Vec3 base) const {
        for (int i = 0; i < 3; ++i) {
            if (has(i)) base[i] = value[i];
        }
        return base;
    }

  private:
    AxisValues(const Vec3& v, std::uint8_t mask) : value(v), axes(mask) {}
};

}  // namespace sc
