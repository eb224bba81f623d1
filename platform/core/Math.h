#pragma once
// Vector math for the whole game: GLM types under short names, plus the few conversions the
// scene conventions need (Euler angles in degrees, applied z, then x, then y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Rotation from Euler angles in degrees; z is applied first, then x, then y.
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees (each in 0..360) that quatFromEuler maps back to the same rotation.
Vec3 eulerFromQuat(const Quat& q);
// Rotation by `degrees` about the z axis: the only rotation 2D physics knows.
Quat quatFromZ(float degrees);
// The z angle in degrees of a rotation that turns only about z.
float zDegrees(const Quat& q);

Mat4 composeTRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace sc
