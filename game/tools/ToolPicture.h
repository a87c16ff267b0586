// ToolPicture: the picture of a tool that follows the pointer while the tool is
// in hand and the pointer is held, drawn in front of the customer. It sits on
// the picture's own object, which it shows and hides. (The scissors place their
// picture themselves, in the physics step they cut in.)
#pragma once

#include "engine/Scene.h"

namespace game {

class SalonTool;

class ToolPicture : public engine::Component {
public:
    static constexpr float kPictureZ = 5;

    engine::Handle<SalonTool> tool;
    // The picture object, shown while it follows the pointer.
    engine::Handle<engine::SceneObject> picture;

    void LateUpdate() override;
};

}  // namespace game
