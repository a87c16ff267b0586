/*
 * Looks for three entries under the given directory on Linux, where a failed lookup counts as
 * absent rather than throwing.
 */
#include "engine/render/GraphicsDevice.h"

namespace engine {

bool HasGraphicsDevice([[maybe_unused]] const std::filesystem::path& devices) {
#if defined(__linux__)
    std::error_code error;
    for (const char* device : {"dri", "nvidiactl", "dxg"})
        if (std::filesystem::exists(devices / device, error)) return true;
    return false;
#else
    return true;
#endif
}

}  // namespace engine
