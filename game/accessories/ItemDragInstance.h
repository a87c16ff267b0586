// ItemDragInstance: an entry of a picker menu. A drag that starts more upright
// than sideways takes the entry's item out as a live item, through the pile the
// menu was opened for; a sideways drag scrolls the menu instead. An entry whose
// item is priced and not bought yet gives nothing.
#pragma once

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/ui/PointerListeners.h"
#include "game/accessories/AccessoryItem.h"

namespace game {

class ItemDragInstance : public engine::Component,
                         public engine::ui::DragBeginListener,
                         public engine::ui::DragListener {
public:
    // The entry's item, and the pile it is taken out through.
    AccessoryItemRef unlocksThisPrefab;
    engine::Handle<engine::SceneObject> accessoryObject;
    // The picker panel holding the entry, and the scroll view that takes sideways drags.
    engine::Handle<engine::SceneObject> accessoryMenu, scrollView;

    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    // The item taken out follows the finger by itself.
    void OnDrag(engine::ui::PointerEvent&) override {}
    void Update() override;
};

}  // namespace game
