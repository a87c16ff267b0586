// toolSelector: the tool bar's select operations, on the `game` object beside
// the tools and CurrentTool. At most one tool is in hand. Pressing a tool's
// button puts the tool in hand away, then picks the pressed one up (its
// component enabled, its pick-up sound, a "selecttool" report) unless it was the
// one in hand: pressing it again only puts it away. The pressed button is the
// UI's currently selected object. DeselectTool puts the tool in hand away
// (a page change, a fast drag of the bar, a photo, the clothing menu, an
// accessory drag and leaving the editing screen call it). Each frame the
// pointer effector follows the pointer while a contact tool is in hand.
#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace game {

class SalonTool;

class toolSelector : public engine::Component {
public:
    void SelectScissor();
    void SelectRazor();
    void SelectBuzzer();
    void SelectBlowDryer();
    // The grower, for head hair or for beards.
    void HairGrow(bool isFacial);
    void SelectHairGrower() { HairGrow(false); }
    void SelectBeardGrower() { HairGrow(true); }
    void SelectBubbles();
    void SelectShavingCream();
    void SelectGel();
    // Puts the tool in hand away and takes the shower head: no toggle, no button in hand.
    void SelectShower();
    void DeselectTool();

    void Update() override;

private:
    // The toggle rule for one tool, reported as `toolValue`.
    void Toggle(SalonTool* tool, std::string_view toolValue, float pickUpVolume = 1);
    engine::SceneObject* PressedButton() const;
};

}  // namespace game
