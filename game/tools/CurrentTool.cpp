/*
 * Keeps the tool bar's look in step with currentSelectedTool, which must be written before
 * SelectedTool is called. SelectedTool only raises the new button's flag; the old button's flag
 * falls in the next Update.
 */
#include "game/tools/CurrentTool.h"

#include "engine/anim/Animator.h"

namespace game {

namespace {

void SetSelectedFlag(engine::SceneObject* button, bool value) {
    if (auto* animator = button ? button->GetComponent<engine::Animator>() : nullptr)
        animator->SetBool(CurrentTool::kSelectedFlag, value);
}

}  // namespace

void CurrentTool::SelectedTool() { SetSelectedFlag(currentSelectedTool.Get(), true); }

void CurrentTool::Update() {
    engine::SceneObject* selected = currentSelectedTool.Get();
    SetSelectedFlag(selected, true);
    for (const auto& decoration : scrollGo)
        if (engine::SceneObject* object = decoration.Get()) object->SetActive(!selected);
    // Inactive buttons are skipped, so this loop leaves their flag as it is.
    for (const auto& button : allTools)
        if (engine::SceneObject* object = button.Get(); object && object != selected && object->ActiveInHierarchy())
            SetSelectedFlag(object, false);
}

}  // namespace game
