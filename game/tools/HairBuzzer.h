// HairBuzzer: the clipper. While the pointer is held it cuts every strand under
// it a little short of the touched point (with some randomness), never below
// 0.1, and turns what is shorter than 0.5 into stubble. Its sound follows the
// press: a switch-on sound, the looped running sound once held past 0.3 s, and
// a switch-off sound on release (a quick tap only clicks on and off).
#pragma once

#include <vector>

#include "engine/Physics.h"
#include "engine/Texture.h"
#include "game/tools/SalonTool.h"

namespace game {

class HairScript;

class HairBuzzer : public SalonTool {
public:
    // The running sound (looped), the switch-on and the switch-off sounds.
    engine::AudioClipRef sound;
    engine::AudioClipRef startSound, endSound;
    float cutHairSize = 0;
    float cutSize = 0;
    // The last falling clipping made.
    engine::Handle<engine::SceneObject> go;
    // The base texture of every strand the clipper touches.
    engine::TextureRef stubbleTexture;
    // The collider object of the last strand cut.
    engine::Handle<engine::SceneObject> detectedObject;
    // The running sound plays; the press is still a tap; seconds of the press
    // (0.1 at the press, counting down to -3); the switch-on sound was started.
    bool soundPlaying = false;
    bool isTapped = false;
    float tapTimer = 0;
    bool startSoundPlayed = false;
    // The last strand hit was cut; kept until the next strand hit.
    bool refreshMade = false;

    const char* ToolName() const override { return "HairBuzzer"; }
    // The stubble material on the drawn layers of the strand of detectedObject.
    void RefreshTextures();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPress(bool overUI);
    // A release over the UI with nothing running is ignored.
    void OnRelease(bool overUI);
    void RunningSound(bool overUI);
    void HairBuzz(engine::Vector3 screen);
    void Clip(HairScript& strand, const engine::RaycastHit& hit);

    std::vector<engine::RaycastHit> hits_;
};

}  // namespace game
