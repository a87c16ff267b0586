// swipeMenu: the gallery's carousel. Each child is an entry at an even step of
// the scroll bar's value (0 for the first, 1 for the last); the entry whose
// step holds the value grows to 1.2 and shows its buttons, the others shrink
// back to 1 and hide theirs. A carousel with a single entry has no steps and
// marks nothing. Entries show and hide their buttons through CarouselEntry.
#pragma once

#include <vector>

#include "engine/Scene.h"

namespace game {

// Implemented by a component of a carousel entry (a gallery photo) that has
// buttons to show only while the entry is centred.
class CarouselEntry {
public:
    virtual ~CarouselEntry() = default;
    virtual void ShowButtons(bool shown) = 0;
};

class swipeMenu : public engine::Component {
public:
    // The object with the Scrollbar that moves the carousel.
    engine::Handle<engine::SceneObject> scrollbar;
    float scroll_pos = 1;
    // The scroll-bar value at which each child is centred.
    std::vector<float> pos;

    void Update() override;

private:
    bool warned_ = false;
};

}  // namespace game
