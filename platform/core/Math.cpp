/*
 * Converts between Euler angles in degrees, quaternions and matrices. quatFromEuler and
 * eulerFromQuat both rest on the product Ry * Rx * Rz, so a change of order in one must be made in
 * the other.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace sc {

namespace {
constexpr float kPi = 3.14159265358979323846f;
float wrap360(float a) {
    // fmod keeps the sign: 725 gives 5, while -30 stays -30 and becomes 330 on the next line.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Values a hair below 360 come from rounding; show them as 0.
    if (a > 359.9999f) a = 0.0f;
    return a;
}
}  // namespace

Quat quatFromEuler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& qIn) {
    // Decompose R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        x = sx > 0 ? kPi / 2 : -kPi / 2;
        // With x at 90 or -90 degrees, y and z turn about the same axis and cannot be told apart.
        // Angles (90, 30, 10) come back as (90, 20, 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat quatFromZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1));
}

float zDegrees(const Quat& q) {
    // Measures where the x axis ends up. The result lies in -180..180 and is not wrapped, so 270
    // degrees reads as -90.
    const Vec3 right = q * Vec3(1, 0, 0);
    return glm::degrees(std::atan2(right.y, right.x));
}

Mat4 composeTRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns applies the scale before the rotation; the position comes last.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

}  // namespace sc
