// AnimObj: lets other code switch off the animator on its object (the customer
// selector stops its intro animation this way).
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"

namespace game {

class AnimObj : public engine::Component {
public:
    // Disables the animator on this object, if there is one.
    void DisableAnimator() {
        if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    }
};

}  // namespace game
