/*
 * Switches between the salon tools that sit as components on one object. Most buttons go through
 * Toggle, which compares the pressed button with CurrentTool, clears everything through
 * DeselectTool and then enables the new tool; the shower and the colour buttons follow their own
 * path but also start from DeselectTool. Because DeselectTool resets the button in hand and the
 * colour flag, code that needs the old values reads them first and code that sets new ones does so
 * afterwards. Update separately keeps the pointer effector and the idle effects in step with the
 * enabled tools.
 */
#include "game/tools/toolSelector.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/ForceField.h"
#include "engine/render/WindZone.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/hair/HairScript.h"
#include "game/services/GameInterface.h"
#include "game/tools/BraidedHair.h"
#include "game/tools/Bubbles.h"
#include "game/tools/ColorHair.h"
#include "game/tools/CurlHair.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/HairBuzzer.h"
#include "game/tools/HairComb.h"
#include "game/tools/HairGrower.h"
#include "game/tools/PointerEffector.h"
#include "game/tools/Razor.h"
#include "game/tools/Rubber.h"
#include "game/tools/Scissor.h"
#include "game/tools/ShavingCream.h"
#include "game/tools/Shower.h"
#include "game/tools/StraightHair.h"
#include "game/tools/ToolPointer.h"
#include "game/tools/Towel.h"
#include "game/tools/WavyHair.h"
#include "game/tools/blowDryer.h"
#include "game/tools/hairGel.h"

namespace game {

namespace {

// Accepts null, so a tool that is absent from the object simply counts as not in hand.
bool Enabled(const SalonTool* tool) { return tool && tool->IsEnabled(); }

constexpr float kShampooPickUpVolume = 0.7f;
constexpr float kTowelWind = 25;

}  // namespace

void toolSelector::SelectScissor() { Toggle(GetComponent<Scissor>(), "scissor"); }
void toolSelector::SelectRazor() { Toggle(GetComponent<Razor>(), "razor"); }
void toolSelector::SelectBuzzer() { Toggle(GetComponent<HairBuzzer>(), "haircutmachine"); }
void toolSelector::SelectBlowDryer() { Toggle(GetComponent<blowDryer>(), "hairdryer"); }
void toolSelector::SelectBubbles() { Toggle(GetComponent<Bubbles>(), "shampoo", kShampooPickUpVolume); }
void toolSelector::SelectShavingCream() { Toggle(GetComponent<ShavingCream>(), "shavingcream"); }
void toolSelector::SelectGel() { Toggle(GetComponent<hairGel>(), "gel"); }

void toolSelector::HairGrow(bool isFacial) {
    HairGrower* grower = GetComponent<HairGrower>();
    if (!SALON_CHECK(grower)) return;
    // Head hair and beard share one grower, so the mode is set before Toggle enables it. Going
    // from one button to the other is not a repeat press, as the buttons differ, and the grower
    // comes back in the new mode.
    grower->growFacial = isFacial;
    Toggle(grower, isFacial ? "facialhairgrower" : "hairgrower");
}

void toolSelector::SelectShower() {
    Shower* shower = GetComponent<Shower>();
    if (!SALON_CHECK(shower)) return;
    // Skips Toggle, so pressing the shower again puts it away and takes it right back, and no
    // button is recorded as in hand.
    DeselectTool();
    shower->SetEnabled(true);
    if (GameInterface* facade = GameInterface::Instance())
        facade->CustomAnalyticsLogEvent("selecttool", "tool", "shower");
}

void toolSelector::SelectTowel() { Toggle(GetComponent<Towel>(), "towel"); }
void toolSelector::SelectCurl() { Toggle(GetComponent<CurlHair>(), "curlyhairmaker"); }
void toolSelector::SelectWavyHair() { Toggle(GetComponent<WavyHair>(), "wavyhairmaker"); }
void toolSelector::SelectStraight() { Toggle(GetComponent<StraightHair>(), "straighthairmaker"); }
void toolSelector::SelectRubber() { Toggle(GetComponent<Rubber>(), "rubberband"); }

void toolSelector::SelectComb(int comb) {
    HairComb* tool = GetComponent<HairComb>();
    if (!SALON_CHECK(tool)) return;
    // The two modes share one tool: each picks up with its own sound.
    const bool known = comb == 0 || comb == 1;
    // Toggle plays pickUpSound, so it has to be chosen beforehand. Any value other than 0 or 1
    // still toggles the tool, but without a sound or a report.
    tool->pickUpSound = comb == 0 ? tool->combPickUpSound : comb == 1 ? tool->brushPickUpSound : nullptr;
    Toggle(tool, !known ? "" : comb == 0 ? "haircomb" : "hairbrush");
    // Set only if the press left the tool in hand; a press that put it away keeps the last mode.
    if (tool->IsEnabled()) tool->isRedComb = comb == 0;
}

void toolSelector::SelectBraided(int braid) {
    BraidedHair* tool = GetComponent<BraidedHair>();
    if (!SALON_CHECK(tool)) return;
    // pickUpSound normally holds the first braider's sound. It is swapped just for the Toggle call
    // and restored after it, otherwise a later press for braid 0 would play the wrong one.
    const engine::AudioClipRef first = tool->pickUpSound;
    if (braid == 1) tool->pickUpSound = tool->pickUpSound2;
    if (braid != 0 && braid != 1) tool->pickUpSound = nullptr;
    // The temporary string lives until the call returns, which is long enough for the string_view
    // parameter. Braid 1 is reported as hairbraid1, and an unknown braid gives an empty string and
    // no report.
    Toggle(tool, braid == 0 || braid == 1 ? "hairbraid" + std::to_string(braid) : std::string());
    tool->pickUpSound = first;
}

void toolSelector::SelectColorBrush(bool onlyHighlight) {
    ColorHair* tool = GetComponent<ColorHair>();
    if (!SALON_CHECK(tool)) return;
    Toggle(tool, onlyHighlight ? "highlighthaircolor" : "haircolor");
    // Comes after Toggle because only then is it known whether the brush was picked up or put
    // away; putting it away ends the highlight-only mode.
    if (GameManager* manager = GameManager::Instance()) manager->ColorOnlyHighlight(tool->IsEnabled() && onlyHighlight);
}

void toolSelector::SelectHairColor(int col) {
    ColorHair* tool = GetComponent<ColorHair>();
    if (!SALON_CHECK(tool)) return;
    // Refused before anything changes, so a bad index leaves the tool in hand and the current
    // colour untouched.
    if (col < 0 || col >= HairScript::kHairColorCount) {
        engine::Log::Warning("toolSelector: there is no hair colour {}; the colour stays as it was", col);
        return;
    }
    GameManager* manager = GameManager::Instance();
    // Read before DeselectTool and written back below, so choosing a colour keeps the mode
    // whatever putting the tools away does to it.
    const bool onlyHighlight = manager && manager->colorOnlyHighlight;
    DeselectTool();
    CurrentTool* current = GetComponent<CurrentTool>();
    // The brush of the current mode shows as in hand, so the child sees which of
    // the two paints.
    engine::SceneObject* brush = (onlyHighlight ? colorBrush2 : colorBrush).Get();
    // Only the marked button, the sound and the report depend on this; without CurrentTool or a
    // brush button the colour is still selected and the tool enabled.
    if (current && brush) {
        current->currentSelectedTool = brush;
        if (engine::AudioSource* source = tool->Source();
            source && tool->pickUpSound && manager && manager->toggleSound)
            source->PlayOneShot(tool->pickUpSound);
        if (GameInterface* facade = GameInterface::Instance())
            facade->CustomAnalyticsLogEvent("selecttool", "tool", "haircolor" + std::to_string(col));
    }
    if (manager) {
        // Has to follow DeselectTool, which clears this flag.
        manager->colorSelected = true;
        manager->ColorOnlyHighlight(onlyHighlight);
    }
    tool->SelectColor(col);
    tool->SetEnabled(true);
}

engine::SceneObject* toolSelector::PressedButton() const {
    const auto* events = engine::ui::EventSystem::Find(GetScene());
    return events ? events->CurrentSelectedSceneObject() : nullptr;
}

void toolSelector::Toggle(SalonTool* tool, std::string_view toolValue, float pickUpVolume) {
    if (!SALON_CHECK(tool)) return;
    CurrentTool* current = GetComponent<CurrentTool>();
    engine::SceneObject* pressed = PressedButton();
    // Compared before DeselectTool empties currentSelectedTool. With nothing selected in the UI,
    // or without a CurrentTool, the press never counts as a repeat and the tool is picked up.
    const bool same = pressed && current && current->currentSelectedTool.Get() == pressed;
    DeselectTool();
    const GameManager* manager = GameManager::Instance();
    // Played ahead of the repeat test, so putting a tool away by its own button makes the same
    // sound as picking it up.
    if (engine::AudioSource* source = tool->Source(); source && tool->pickUpSound && manager && manager->toggleSound)
        source->PlayOneShot(tool->pickUpSound, pickUpVolume);
    if (same) return;
    if (current) current->currentSelectedTool = pressed;
    tool->SetEnabled(true);
    if (GameInterface* facade = GameInterface::Instance(); facade && !toolValue.empty())
        facade->CustomAnalyticsLogEvent("selecttool", "tool", toolValue);
}

// Leaves no tool enabled, whichever was in hand. It does not rely on CurrentTool for that: every
// SalonTool on the object is disabled, so calling it with nothing in hand does no harm.
void toolSelector::DeselectTool() {
    if (const GameManager* manager = GameManager::Instance())
        if (auto* shared = manager->GetComponent<engine::AudioSource>()) shared->SetClip(nullptr);
    if (CurrentTool* current = GetComponent<CurrentTool>()) current->currentSelectedTool = nullptr;
    // Must run before the loop below, since a disabled shower would no longer pass this test and
    // PutAway would be skipped.
    if (Shower* shower = GetComponent<Shower>(); Enabled(shower)) shower->PutAway();
    if (HairGrower* grower = GetComponent<HairGrower>()) grower->SetSparkle(false);
    std::vector<SalonTool*> tools;
    GetObject().GetComponents(tools);
    for (SalonTool* tool : tools) tool->SetEnabled(false);
    // The effector hangs on the razor but serves all contact tools, so it is hidden whichever of
    // them was put away.
    if (Razor* razor = GetComponent<Razor>())
        if (engine::SceneObject* effector = razor->shavingEffector.Get()) effector->SetActive(false);
    if (GameManager* manager = GameManager::Instance()) manager->colorSelected = false;
}

void toolSelector::Update() {
    // Called ahead of the early return, so idle effects are handled even when there is no razor or
    // effector.
    IdleEffects();
    const Razor* razor = GetComponent<Razor>();
    engine::SceneObject* effector = razor ? razor->shavingEffector.Get() : nullptr;
    if (!effector) return;
    const bool towel = Enabled(GetComponent<Towel>());
    const bool contactTool = Enabled(GetComponent<Scissor>()) || Enabled(razor) ||
                             Enabled(GetComponent<HairBuzzer>()) || Enabled(GetComponent<HairComb>()) ||
                             Enabled(GetComponent<BraidedHair>()) || Enabled(GetComponent<StraightHair>()) ||
                             Enabled(GetComponent<CurlHair>()) || Enabled(GetComponent<WavyHair>()) || towel;
    const engine::Input& input = GetApp().input;
    if (contactTool && Pointer::Held(input)) {
        // The towel blows the loose bits about as it rubs.
        if (towel) {
            if (auto* field = effector->GetComponent<engine::ForceField>()) field->directionZ = 1;
            if (auto* wind = effector->GetComponent<engine::WindZone>()) wind->windMain = kTowelWind;
        }
        PointerEffector::On(*effector, ToolPointer::WorldPosition(GetScene(), Pointer::Position(input)));
    } else {
        PointerEffector::Off(*effector);
    }
}

void toolSelector::IdleEffects() {
    const StyleIron* irons[] = {GetComponent<CurlHair>(), GetComponent<WavyHair>(), GetComponent<StraightHair>()};
    // Steam stops only when all three irons are out of hand, so changing from one iron to another
    // in the same frame does not trigger it.
    if (std::none_of(std::begin(irons), std::end(irons), Enabled)) {
        if (CurlHair* curl = GetComponent<CurlHair>()) curl->moduleEnabled = false;
        for (const StyleIron* iron : irons)
            if (engine::ParticleSystem* steam = iron ? iron->ps.Get() : nullptr) steam->Stop();
    }
    ColorHair* brush = GetComponent<ColorHair>();
    if (!brush || brush->IsEnabled()) return;
    // Repeated every frame the brush is away, so the highlight-only mode does not outlast the
    // brush: a colour button pressed later starts in full-colour mode.
    if (GameManager* manager = GameManager::Instance()) manager->ColorOnlyHighlight(false);
    brush->moduleEnabled = false;
    if (engine::SceneObject* cloud = brush->coloringParticle.Get()) {
        if (auto* particles = cloud->GetComponent<engine::ParticleSystem>()) particles->Stop();
        cloud->SetActive(false);
    }
}

}  // namespace game
