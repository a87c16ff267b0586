// TempFolder for tests: the engine's, but a test stops at once when none can be made.
#pragma once

#include <stdexcept>

#include "engine/TempFolder.h"

namespace testsupport {

class TempFolder : public engine::TempFolder {
public:
    TempFolder() : engine::TempFolder("salon-test") {
        if (Path().empty()) throw std::runtime_error("no temporary folder");
    }
};

}  // namespace testsupport
