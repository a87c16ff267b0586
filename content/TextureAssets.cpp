#include "content/TextureAssets.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/SharedFileCache.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Image.h"
#include "platform/SerialWorker.h"

namespace content {

namespace {

// One thread beside the frame loop: the salon shows one large picture and many
// small ones, and every thread that decodes keeps a heap of its own.
platform::SerialWorker& Decoder() {
    static platform::SerialWorker worker;
    return worker;
}

}  // namespace

engine::TextureRef LoadTexture(const engine::Resources& resources, std::string_view path) {
    std::string name(path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
    // A picture drawn in many places (the lock and coin of every priced tile,
    // the round buttons) is decoded once while anything holds it: the game never
    // changes a loaded picture.
    static engine::SharedFileCache<engine::Texture> loaded;
    const std::optional<std::filesystem::path> file = resources.Locate(path);
    if (file)
        if (engine::TextureRef known = loaded.Find(*file)) return known;
    if (file)
        if (auto texture = engine::ImageCodec::DecodeOnUse(*file, name)) {
            auto shared = std::make_shared<engine::Texture>(std::move(*texture));
            loaded.Keep(*file, shared);
            return shared;
        }
    engine::Log::Warning("Texture '{}' is missing or unreadable; drawing magenta instead", path);
    return std::make_shared<engine::Texture>(name, 2, 2, engine::Color32{255, 0, 255, 255});
}

engine::SpriteRef LoadSprite(const engine::Resources& resources, std::string_view path) {
    return engine::Sprite::FromTexture(LoadTexture(resources, path));
}

std::vector<engine::TextureRef> PicturesShown(const engine::Scene& scene) {
    std::vector<engine::TextureRef> textures;
    auto add = [&](const engine::SpriteRef& sprite) {
        if (sprite && sprite->texture) textures.push_back(sprite->texture);
    };
    for (const auto* renderer : scene.FindObjectsOfType<engine::SpriteRenderer>())
        if (renderer->IsEnabled()) add(renderer->sprite);
    for (const auto* image : scene.FindObjectsOfType<engine::ui::Image>())
        if (image->IsEnabled()) add(image->sprite);
    return textures;
}

void DecodeAhead(const std::vector<engine::TextureRef>& textures) {
    std::vector<engine::TextureRef> waiting;
    std::set<const engine::Texture*> seen;
    for (const engine::TextureRef& texture : textures)
        if (texture && !texture->Decoded() && seen.insert(texture.get()).second) waiting.push_back(texture);
    std::stable_sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) {
        return std::size_t(a->Width()) * a->Height() > std::size_t(b->Width()) * b->Height();
    });
    for (const engine::TextureRef& texture : waiting)
        Decoder().Post([weak = std::weak_ptr<engine::Texture>(texture)] {
            if (engine::TextureRef held = weak.lock()) held->Pixels();
        });
}

void FinishDecodingAhead() { Decoder().Drain(); }

}  // namespace content
