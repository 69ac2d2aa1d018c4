#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/physics/BoxCollider.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Boxes take their axes from this shortcut; contacts and ray hits must not move by a bit for it.
TEST(RotatedAxes, EqualTheQuaternionProductExactlyForAnyRotation) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Quat> rotations = {Quat(1, 0, 0, 0), Quat(0, 1, 0, 0), Quat(0, 0, 1, 0), Quat(0, 0, 0, 1),
                                   glm::angleAxis(1.2f, Vec3(0, 1, 0))};
    for (int i = 0; i < 2000; ++i)
        rotations.push_back(glm::normalize(Quat(unit(random), unit(random), unit(random), unit(random))));
    rotations.push_back(Quat(0.3f, -2.0f, 0.5f, 7.0f));  // not unit length: the same formula still
    for (const Quat& q : rotations) {
        Vec3 axes[3];
        engine::RotatedAxes(q, axes);
        const Vec3 want[3] = {q * Vec3(1, 0, 0), q * Vec3(0, 1, 0), q * Vec3(0, 0, 1)};
        for (int a = 0; a < 3; ++a)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(axes[a][c], want[a][c]) << "axis " << a << " of (" << q.w << ", " << q.x << ", " << q.y << ", "
                                                  << q.z << ")";
    }
}

}  // namespace
