// SafeArea: fits a UI rectangle to the part of the screen the device leaves
// free (notches, rounded corners), once, when the component is created. The
// upper anchor is the safe area's size over the screen's, not its far corner:
// on a screen whose safe area starts away from the left edge the rectangle ends
// that far short of the safe area's right edge.
#pragma once

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace game {

class SafeArea : public engine::Component {
public:
    struct Anchors {
        engine::Vector2 min;
        engine::Vector2 max;
    };
    // The anchors for a safe area (pixels) on a screen of the given size; the
    // whole screen (0..1) for a screen without a size.
    static Anchors AnchorsFor(const engine::Rect& safeArea, int screenWidth, int screenHeight);

    engine::Handle<engine::ui::RectTransform> rectTransform;
    engine::Rect safeArea;
    engine::Vector2 minAnchor;
    engine::Vector2 maxAnchor;

    void Awake() override;
};

}  // namespace game
