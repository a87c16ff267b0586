// Component-wise closeness of vectors, for tests of positions and directions.
#pragma once

#include <gtest/gtest.h>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace testsupport {

inline void ExpectNear(engine::Vector2 a, engine::Vector2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace testsupport
