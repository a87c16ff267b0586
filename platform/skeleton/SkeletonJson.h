// SkeletonJson: reads skeleton data from our own JSON format (described in
// SkeletonFormat.md beside this file). A damaged or inconsistent file gives
// null and one error line naming the file and the fault; nothing of it is kept.
// Textures are asked of the TextureSource by name; a texture it does not have
// is a warning, and the attachments on it draw nothing.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Resources.h"
#include "engine/Texture.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

class SkeletonJson {
public:
    using TextureSource = std::function<engine::TextureRef(std::string_view name)>;

    explicit SkeletonJson(TextureSource textures = {}) : textures_(std::move(textures)) {}

    // `source` names the text in log lines (a path or resource name).
    SkeletonDataRef Read(std::string_view text, std::string_view source) const;
    // A resource path such as "Skeletons/customer1"; a missing one is an error too.
    SkeletonDataRef Load(const engine::Resources& resources, std::string_view path) const;

private:
    TextureSource textures_;
};

}  // namespace platform::skeleton
