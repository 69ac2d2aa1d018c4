/*
 * Converts between Euler degrees and quaternions and builds look rotations. EulerToQuat and
 * QuatToEuler must keep the same axis order, since the second reads its angles from the matrix
 * which that order produces.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

Quat EulerToQuat(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
    // The rightmost factor acts first, giving z, then x, then y.
    return qy * qx * qz;
}

Vec3 QuatToEuler(const Quat& q) {
    // Inverse of y * x * z: read the matrix entries of the combined rotation.
    const glm::mat3 m = glm::mat3_cast(q);
    // glm indexes column first, so this is the y entry of the rotated z axis, which equals
    // -sin(x).
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) < 0.9999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees yaw and roll turn about the same axis, so z is set to 0 and y takes
        // both: (90, 50, 20) comes back as (90, 30, 0).
        x = sinX > 0 ? 1.5707963f : -1.5707963f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // Forward parallel to up leaves no sideways direction; looking straight up with the default
    // up, +z replaces it and r becomes (-1, 0, 0).
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1) == f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

}  // namespace engine
