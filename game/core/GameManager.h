// GameManager: the hub of the salon scene, reached through Instance(). It holds
// what the designers wire into the scene (the tool root `game`, the strand
// template `hairPiece`, the hair textures and colour tables, the customer
// templates) and the state shared by strands, tools and the customer. At start it
// builds the three hair materials that every strand shares; strands take them
// from here, none makes its own. InstantiateCharacter seats a customer; the
// operations on the customer (SetClothing) expect one to be seated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Texture.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Singleton.h"

namespace game {

class GameManager : public Singleton<GameManager> {
public:
    enum class ColorType : std::int32_t { BASE = 0, SHADOW = 1, HIGHLIGHT = 2 };

    // The one-shot effect source (braiding, the salon's ambient sounds).
    engine::Handle<engine::AudioSource> soundEffect;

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

    // The customer templates, addressed 1-based by customer number.
    std::vector<engine::TemplateRef> characterPrefab;
    // The customer in the chair; none on the menu.
    engine::Handle<engine::SceneObject> character;
    // The accessory menu items; a position in this list is the accessory index of the style files.
    std::vector<engine::Handle<engine::SceneObject>> accessoryObjects;

    // Photo names ("snap_{time}_{customer}") of the selected photo and of the last state.
    std::string photoName;
    std::string lastPhotoName;
    // Customer number last played; customer number to open.
    std::int32_t lastSelectedDoll = 0;
    std::int32_t dollToSelect = 0;
    // The next customer loads its last saved style / the style of the selected photo.
    bool loadLast = false;
    bool loadFromPhotos = false;
    // Sound on; every start begins with sound on.
    bool toggleSound = true;

    // 1 / smoothed frame time, refreshed every frame.
    float smoothTime = 0;

    // The table entry at the colour index; magenta for an unknown colour type
    // (and, so that a bad index never reads past a table, for an index it lacks).
    engine::Color GetHairColor(int index, ColorType type) const;
    void ColorOnlyHighlight(bool value) { colorOnlyHighlight = value; }

    // Position of the object in accessoryObjects, -1 if absent.
    std::int32_t GetAccessoryIndex(const engine::SceneObject* accessoryObject) const;

    // Creates customer n (1-based) at the manager's position and wires it to the
    // salon; a number without a template is logged and seats nobody.
    void InstantiateCharacter(std::int32_t n);
    // The seated customer's clothing number (its presetSkin).
    void SetClothing(std::int32_t id);
    // The pointer is over the UI, and not over the customer with a tool in hand.
    bool IsPointerOverUI() const;

    void Start() override;
    void Update() override;

private:
    void BuildHairMaterials();
};

}  // namespace game
