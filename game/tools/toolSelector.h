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
    // The full-colour and the highlight-only brush buttons: the one of the
    // current mode shows as in hand while a colour is chosen.
    engine::Handle<engine::SceneObject> colorBrush, colorBrush2;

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
    // comb 0 is the comb, 1 the brush.
    void SelectComb(int comb);
    void SelectTowel();
    // The brushes: colouring with the colour last chosen, on all layers or only
    // the highlights (the toggle rule, like every tool button).
    void SelectColorBrush(bool onlyHighlight);
    // A colour button: colouring with colour `col` in the current mode; pressing
    // it again keeps colouring selected. A colour outside the tables is refused.
    void SelectHairColor(int col);
    void SelectCurl();
    void SelectWavyHair();
    void SelectStraight();
    // braid 0 is the first braider, 1 the second.
    void SelectBraided(int braid);
    void SelectRubber();
    void DeselectTool();

    void Update() override;

private:
    // The toggle rule for one tool, reported as `toolValue`.
    // The toggle rule for one tool, reported as `toolValue`; an empty `toolValue` reports nothing.
    void Toggle(SalonTool* tool, std::string_view toolValue, float pickUpVolume = 1);
    // While no iron is in hand their steam stops; while the brush is not, its
    // cloud and the highlight-only mode are off.
    void IdleEffects();
    engine::SceneObject* PressedButton() const;
};

}  // namespace game
