// StyleShaper: what the irons and the braiders share: one pass over the strands
// under the pointer that gives each a new shape (a hairStyle and a width) and
// asks it to rebuild. Stubble and shaved strands only feel the touch (a short
// sag) and earn nothing; a falling clipping is never shaped. A strand already in
// the shape is shaped again and counts as use.
#pragma once

#include <vector>

#include "engine/Physics.h"
#include "game/hair/HairScript.h"
#include "game/tools/SalonTool.h"

namespace game {

class StyleShaper : public SalonTool {
public:
    // The collider object of the last strand shaped.
    engine::Handle<engine::SceneObject> detectedObject;
    // The last strand hit was shaped.
    bool refreshMade = false;

    // The hair atlas material on the drawn layers of the strand of detectedObject.
    virtual void RefreshTextures();

protected:
    // The shape this tool gives (the braiders' depends on the button in hand).
    virtual HairScript::HairStyle Style() const = 0;
    virtual float Width() const = 0;
    // Called for a strand about to be shaped, before its fields change.
    virtual void BeforeShape(const HairScript&) {}
    // A touch of a strand whose sag had run out (the irons' sound follows it).
    virtual void Touched() {}
    // The braiders clear isCut after the rebuild, the irons before it.
    virtual bool ClearsCutFirst() const { return true; }

    // Shapes every strand on the ray through the screen point, then runs the
    // progress step when the last strand hit was shaped. Returns the hit count.
    int ShapePass(engine::Vector3 screen);

private:
    void Shape(HairScript& strand, const engine::RaycastHit& hit);

    std::vector<engine::RaycastHit> hits_;
};

}  // namespace game
