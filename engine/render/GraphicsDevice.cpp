#include "engine/render/GraphicsDevice.h"

namespace engine {

bool HasGraphicsDevice([[maybe_unused]] const std::filesystem::path& devices) {
#if defined(__linux__)
    std::error_code error;
    return std::filesystem::exists(devices / "dri", error) || std::filesystem::exists(devices / "nvidiactl", error);
#else
    return true;
#endif
}

}  // namespace engine
