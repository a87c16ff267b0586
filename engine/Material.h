// Material: how a renderer is drawn: a tint and named texture properties
// ("_MainTex" is the main one). Copies are independent: changing a copy's
// textures never changes the original.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Texture.h"

namespace engine {

class Material {
public:
    static constexpr const char* kMainTex = "_MainTex";

    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}

    std::string name;
    Color color = Color::White();

    void SetTexture(std::string_view property, TextureRef texture) {
        textures_[std::string(property)] = std::move(texture);
    }
    TextureRef GetTexture(std::string_view property) const {
        auto it = textures_.find(property);
        return it == textures_.end() ? nullptr : it->second;
    }
    TextureRef MainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(TextureRef texture) { SetTexture(kMainTex, std::move(texture)); }

private:
    std::map<std::string, TextureRef, std::less<>> textures_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
