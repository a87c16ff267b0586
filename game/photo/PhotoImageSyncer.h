// PhotoImageSyncer: a sprite renderer that always shows what a UI image shows
// (the photo booth's world backdrop follows the chosen backdrop's image).
#pragma once

#include "engine/Scene.h"

namespace game {

class PhotoImageSyncer : public engine::Component {
public:
    engine::Handle<engine::SceneObject> imageToSyncWith;

    void Update() override;
};

}  // namespace game
