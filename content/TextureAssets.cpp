#include "content/TextureAssets.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/SharedFileCache.h"
#include "engine/render/ImageCodec.h"

namespace content {

engine::TextureRef LoadTexture(const engine::Resources& resources, std::string_view path) {
    std::string name(path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
    // A picture drawn in many places (the lock and coin of every priced tile,
    // the round buttons) is one texture while anything holds it: the game never
    // changes a loaded picture.
    static engine::SharedFileCache<engine::Texture> loaded;
    if (const std::optional<std::filesystem::path> file = resources.Locate(path)) {
        if (engine::TextureRef known = loaded.Find(*file)) return known;
        if (auto texture = engine::ImageCodec::DecodeOnUse(*file, name)) {
            auto shared = std::make_shared<engine::Texture>(std::move(*texture));
            loaded.Keep(*file, shared);
            return shared;
        }
    }
    engine::Log::Warning("Texture '{}' is missing or unreadable; drawing magenta instead", path);
    return std::make_shared<engine::Texture>(name, 2, 2, engine::Color32{255, 0, 255, 255});
}

engine::SpriteRef LoadSprite(const engine::Resources& resources, std::string_view path) {
    return engine::Sprite::FromTexture(LoadTexture(resources, path));
}

}  // namespace content
