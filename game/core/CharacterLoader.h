// CharacterLoader: one customer entry of the selector. Without a last style it
// shows its default picture and seats its customer fresh; with one (photoPath,
// set when the last states are read) it shows that picture and a reset control,
// and seats the customer with that style. Presses are ignored while a customer
// is being seated or sent away.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace game {

class CharacterLoader : public engine::Component {
public:
    // Full path of this customer's last-state picture, or empty.
    std::string photoPath;
    // That picture's name as handed to the saver ("Last/snap_{time}_{customer}").
    std::string photoName;
    bool resetToDefault = true;
    // The customer and clothing of a fresh start.
    std::int32_t defaultSave = 1;
    std::int32_t defaultClothing = 0;
    engine::Handle<engine::SceneObject> picture;
    engine::SpriteRef defaultPicture;
    engine::Handle<engine::SceneObject> resetButton;

    void LoadCharacter();
    // Forgets customer n's last style: its picture and both style files.
    void ResetCharacter(std::int32_t n);

    // The saver's name for a last-state picture: its path less the data folder's
    // "Photos/" and everything from the first "." ("Last/snap_..._4").
    static std::string PhotoNameOf(const std::string& path, const std::string& dataFolder);

    void Start() override;
    void Update() override;
};

}  // namespace game
