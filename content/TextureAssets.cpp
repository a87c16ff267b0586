#include "content/TextureAssets.h"

#include <string>

#include "engine/Log.h"
#include "engine/render/ImageCodec.h"

namespace content {

engine::TextureRef LoadTexture(const engine::Resources& resources, std::string_view path) {
    std::string name(path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
    if (auto bytes = resources.LoadBytes(path))
        if (auto texture = engine::ImageCodec::Decode(*bytes, name)) return std::make_shared<engine::Texture>(*texture);
    engine::Log::Warning("Texture '{}' is missing or unreadable; drawing magenta instead", path);
    return std::make_shared<engine::Texture>(name, 2, 2, engine::Color32{255, 0, 255, 255});
}

engine::SpriteRef LoadSprite(const engine::Resources& resources, std::string_view path) {
    return engine::Sprite::FromTexture(LoadTexture(resources, path));
}

}  // namespace content
