// GameManager: the hub of the salon scene, reached through Instance(). It holds
// what the designers wire into the scene (the tool root `game`, the strand
// template `hairPiece`, the hair textures and colour tables) and the state shared
// by strands and tools. At start it builds the three hair materials that every
// strand shares; strands take them from here, none makes its own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Texture.h"
#include "game/core/Singleton.h"

namespace game {

class GameManager : public Singleton<GameManager> {
public:
    enum class ColorType : std::int32_t { BASE = 0, SHADOW = 1, HIGHLIGHT = 2 };

    // The root object that carries the tool components.
    engine::Handle<engine::SceneObject> game;

    // One colour per HairScript::HairColor value, indexed by the value.
    std::vector<engine::Color> baseColors;
    std::vector<engine::Color> shadowColors;
    std::vector<engine::Color> highlightColors;
    // Colouring paints only the highlight layer.
    bool colorOnlyHighlight = false;

    engine::TextureRef hairAtlas;
    engine::TextureRef stubbleTexture;
    engine::TextureRef transparentTexture;

    // The hair strand template (HairScript on its root).
    engine::TemplateRef hairPiece;

    // Built at start from the strand template's base material.
    engine::MaterialRef stubbleMaterial;
    engine::MaterialRef transparentMaterial;
    engine::MaterialRef hairAtlasMaterial;

    // 1 / smoothed frame time, refreshed every frame.
    float smoothTime = 0;

    // The table entry at the colour index; magenta for an unknown colour type
    // (and, so that a bad index never reads past a table, for an index it lacks).
    engine::Color GetHairColor(int index, ColorType type) const;
    void ColorOnlyHighlight(bool value) { colorOnlyHighlight = value; }

    void Start() override;
    void Update() override;

private:
    void BuildHairMaterials();
};

}  // namespace game
