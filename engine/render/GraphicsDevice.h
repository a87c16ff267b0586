// GraphicsDevice: whether the machine has a graphics card at all, read from its
// device files, so the window need not start OpenGL only to learn that it would
// draw on the processor (Mesa's rasterizer: 70 MB and a thread per core).
#pragma once

#include <filesystem>

namespace engine {

// On Linux: a DRM node (/dev/dri, every open driver and NVIDIA's with its DRM
// module), NVIDIA's own control device or WSL's bridge to the Windows driver
// (/dev/dxg); elsewhere always true.
bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

}  // namespace engine
