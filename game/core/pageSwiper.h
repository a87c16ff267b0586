// pageSwiper: pages of a screen-space panel swiped sideways. The panel follows
// the drag; a drag released at `percentTreshold` of the screen width or more
// moves the panel one screen width that way and makes it the page's rest, a
// shorter one springs back. The panel is the UI rectangle on this object; the
// drag comes from the UI's pointer events (or a caller handing them on).
#pragma once

#include "engine/Scene.h"
#include "engine/Vector3.h"
#include "engine/ui/PointerListeners.h"

namespace game {

class pageSwiper : public engine::Component, public engine::ui::DragListener, public engine::ui::DragEndListener {
public:
    // Where the panel rests (its anchored position, in canvas units).
    engine::Vector3 panelLocation;
    float percentTreshold = 0.2f;

    void Start() override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& event) override;

private:
    // Sets the panel's anchored position; false, with a log line once, without a panel.
    bool MovePanel(engine::Vector2 position);
    // Canvas units per screen pixel along x.
    float UnitsPerPixel() const;

    bool warned_ = false;
};

}  // namespace game
