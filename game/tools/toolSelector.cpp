#include "game/tools/toolSelector.h"

#include <vector>

#include "engine/Application.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/services/GameInterface.h"
#include "game/tools/Bubbles.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/HairBuzzer.h"
#include "game/tools/HairGrower.h"
#include "game/tools/PointerEffector.h"
#include "game/tools/Razor.h"
#include "game/tools/Scissor.h"
#include "game/tools/ShavingCream.h"
#include "game/tools/Shower.h"
#include "game/tools/ToolPointer.h"
#include "game/tools/blowDryer.h"
#include "game/tools/hairGel.h"

namespace game {

namespace {

bool Enabled(const SalonTool* tool) { return tool && tool->IsEnabled(); }

constexpr float kShampooPickUpVolume = 0.7f;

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
    grower->growFacial = isFacial;
    Toggle(grower, isFacial ? "facialhairgrower" : "hairgrower");
}

void toolSelector::SelectShower() {
    Shower* shower = GetComponent<Shower>();
    if (!SALON_CHECK(shower)) return;
    DeselectTool();
    shower->SetEnabled(true);
    if (GameInterface* facade = GameInterface::Instance())
        facade->CustomAnalyticsLogEvent("selecttool", "tool", "shower");
}

engine::SceneObject* toolSelector::PressedButton() const {
    const auto* events = engine::ui::EventSystem::Find(GetScene());
    return events ? events->CurrentSelectedSceneObject() : nullptr;
}

void toolSelector::Toggle(SalonTool* tool, std::string_view toolValue, float pickUpVolume) {
    if (!SALON_CHECK(tool)) return;
    CurrentTool* current = GetComponent<CurrentTool>();
    engine::SceneObject* pressed = PressedButton();
    const bool same = pressed && current && current->currentSelectedTool.Get() == pressed;
    DeselectTool();
    const GameManager* manager = GameManager::Instance();
    if (engine::AudioSource* source = tool->Source(); source && tool->pickUpSound && manager && manager->toggleSound)
        source->PlayOneShot(tool->pickUpSound, pickUpVolume);
    if (same) return;
    if (current) current->currentSelectedTool = pressed;
    tool->SetEnabled(true);
    if (GameInterface* facade = GameInterface::Instance())
        facade->CustomAnalyticsLogEvent("selecttool", "tool", toolValue);
}

void toolSelector::DeselectTool() {
    if (const GameManager* manager = GameManager::Instance())
        if (auto* shared = manager->GetComponent<engine::AudioSource>()) shared->SetClip(nullptr);
    if (CurrentTool* current = GetComponent<CurrentTool>()) current->currentSelectedTool = nullptr;
    if (Shower* shower = GetComponent<Shower>(); Enabled(shower)) shower->PutAway();
    if (HairGrower* grower = GetComponent<HairGrower>()) grower->SetSparkle(false);
    std::vector<SalonTool*> tools;
    GetObject().GetComponents(tools);
    for (SalonTool* tool : tools) tool->SetEnabled(false);
    if (Razor* razor = GetComponent<Razor>())
        if (engine::SceneObject* effector = razor->shavingEffector.Get()) effector->SetActive(false);
    if (GameManager* manager = GameManager::Instance()) manager->colorSelected = false;
}

void toolSelector::Update() {
    const Razor* razor = GetComponent<Razor>();
    engine::SceneObject* effector = razor ? razor->shavingEffector.Get() : nullptr;
    if (!effector) return;
    const bool contactTool = Enabled(GetComponent<Scissor>()) || Enabled(razor) || Enabled(GetComponent<HairBuzzer>());
    const engine::Input& input = GetApp().input;
    if (contactTool && Pointer::Held(input))
        PointerEffector::On(*effector, ToolPointer::WorldPosition(GetScene(), Pointer::Position(input)));
    else
        PointerEffector::Off(*effector);
}

}  // namespace game
