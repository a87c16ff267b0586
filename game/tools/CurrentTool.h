// CurrentTool: which tool button is in hand, on the `game` object. The tool bar
// (toolSelector) writes currentSelectedTool; each frame this shows it: the
// selected button's animator holds "toolSelect", every other button of allTools
// lets go of it, and the tool bar's decorations (scrollGo) hide while a tool is
// in hand.
#pragma once

#include <vector>

#include "engine/Scene.h"

namespace game {

class CurrentTool : public engine::Component {
public:
    static constexpr const char* kSelectedFlag = "toolSelect";

    // The button of the tool in hand, or none.
    engine::Handle<engine::SceneObject> currentSelectedTool;
    // Every tool button.
    std::vector<engine::Handle<engine::SceneObject>> allTools;
    // The seated customer; none on the menu.
    engine::Handle<engine::SceneObject> characterPrefab;
    // Tool-bar decorations hidden while a tool is in hand.
    std::vector<engine::Handle<engine::SceneObject>> scrollGo;
    engine::Handle<engine::SceneObject> scrollRect;

    // Bound to the tool buttons: the selected button shows it at once.
    void SelectedTool();

    void Update() override;
};

}  // namespace game
