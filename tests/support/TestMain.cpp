// The one main() of every test program: a failed invariant check aborts the test
// that broke it, where the game would only log it.
#include <gtest/gtest.h>

#include "engine/Check.h"

int main(int argc, char** argv) {
    engine::SetAbortOnFailedCheck(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
