// ShareButton: the controls of one stored photo (a gallery entry) or of a
// customer's last state (a portrait): share it (through the grown-up gate: it
// leaves the game), delete it with its style files, or reopen its customer as
// photographed. A photo whose style files are missing is never reopened: the
// press is logged and nothing is seated.
#pragma once

#include <string>

#include "engine/Scene.h"

namespace game {

class ShareButton : public engine::Component {
public:
    static constexpr const char* kShareSubject = "PelloryHairSalon";
    static constexpr const char* kShareText = "Pellory Hair Salon";

    // Full path of the PNG.
    std::string photoPath;
    // Hidden when the photo is deleted.
    engine::Handle<engine::SceneObject> photo;
    std::string photoName;

    void ClickShare();
    void DeletePhoto();
    // Reopens the photo's customer (ignored while a customer is being seated or sent away).
    void Load();
    // The same from a customer's portrait, whose picture lies in "Photos/Last/".
    void LoadFromCharSelect();

private:
    void Reopen();
};

}  // namespace game
