// Razor: shaves the front-most strand (by draw order) under a moving pointer, a
// frame step at a time; a pointer standing still does nothing. A long strand is
// cut back, a short one (or stubble) is shaved to the skin: length 0.05, not
// drawn, moved to the shaved layer that the razor's own ray no longer sees.
// Every cut tip falls to the floor. While it works the pointer effector follows
// the pointer; over the UI it rests.
#pragma once

#include <vector>

#include "engine/Physics.h"
#include "engine/Texture.h"
#include "game/tools/SalonTool.h"

namespace game {

class HairScript;

class Razor : public SalonTool {
public:
    // Shaving sounds; one is drawn whenever a new one starts.
    std::vector<engine::AudioClipRef> razorSound;
    float cutHairSize = 0;
    float cutSize = 0;
    // The last falling clipping made.
    engine::Handle<engine::SceneObject> go;
    // Given to clippings cut from stubble.
    engine::TextureRef stubbleTexture;
    // The collider object of the last strand worked on.
    engine::Handle<engine::SceneObject> detectedObject;
    engine::Handle<engine::SceneObject> shavingEffector;
    // Above 0 the razor only shaves stubble and strands shorter than 0.6.
    float cutTimer = 0;
    // Pointer world position in the previous and in this frame; zero after a release.
    engine::Vector3 prevPos, mousePosition;
    // Every layer but the shaved strands'.
    int layerMask = ~engine::Physics::LayerMask(engine::Layers::Shaved);
    // The last pass shaved a strand.
    bool refreshMade = false;

    const char* ToolName() const override { return "Razor"; }

    void OnEnable() override;
    void Update() override;

private:
    void HairShave(engine::Vector3 screen);
    // The strand is cut back by an amount that depends on its length.
    void CutBack(HairScript& strand, const engine::RaycastHit& hit);
    // The strand is shaved to the skin.
    void ShaveOff(HairScript& strand, const engine::RaycastHit& hit);
    // The shaving sound and, after a cool-down of minSeconds to maxSeconds, a sad face.
    void Feedback(const HairScript& strand, float minSeconds, float maxSeconds);
    // Stubble clippings look like stubble; then the common drop.
    void DropHair(HairScript& clipping);

    std::vector<engine::RaycastHit> hits_;
};

}  // namespace game
