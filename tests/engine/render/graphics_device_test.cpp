// Telling from the device files whether there is a graphics card to ask.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/GraphicsDevice.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

// Each case gets a fresh temporary folder standing in for the devices folder, with at most one
// entry in it, and the answer must follow from that entry alone. A last check asks about a path
// that does not exist.
TEST(GraphicsDeviceTest, ADrmNodeOrNvidiasDeviceIsACardAndNothingElseIs) {
    struct Case {
        const char* name;
        const char* folder;  // made in the devices folder, if any
        const char* file;
        bool card;
    };
    const Case cases[] = {
        {"nothing", nullptr, nullptr, false},
        {"only a terminal and the null device", nullptr, "null", false},
        {"a DRM folder", "dri", nullptr, true},
        {"NVIDIA's control device", nullptr, "nvidiactl", true},
        {"WSL's bridge to the Windows driver", nullptr, "dxg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder dev;
        if (c.folder) fs::create_directory(dev.Path() / c.folder);
        // The stream is a temporary that closes at the end of this statement, so the file exists,
        // one byte long, before the question is asked.
        if (c.file) std::ofstream(dev.Path() / c.file).put(0);
        EXPECT_EQ(engine::HasGraphicsDevice(dev.Path()), c.card);
    }
    EXPECT_FALSE(engine::HasGraphicsDevice("/no/such/devices")) << "an unreadable folder is no card";
}
