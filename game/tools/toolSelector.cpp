#include "game/tools/toolSelector.h"

#include <vector>

#include "engine/Application.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/services/GameInterface.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/HairBuzzer.h"
#include "game/tools/PointerEffector.h"
#include "game/tools/Razor.h"
#include "game/tools/Scissor.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

bool Enabled(const SalonTool* tool) { return tool && tool->IsEnabled(); }

}  // namespace

void toolSelector::SelectScissor() { Toggle(GetComponent<Scissor>(), "scissor"); }
void toolSelector::SelectRazor() { Toggle(GetComponent<Razor>(), "razor"); }
void toolSelector::SelectBuzzer() { Toggle(GetComponent<HairBuzzer>(), "haircutmachine"); }

engine::SceneObject* toolSelector::PressedButton() const {
    const auto* events = engine::ui::EventSystem::Find(GetScene());
    return events ? events->CurrentSelectedSceneObject() : nullptr;
}

void toolSelector::Toggle(SalonTool* tool, std::string_view toolValue) {
    if (!SALON_CHECK(tool)) return;
    CurrentTool* current = GetComponent<CurrentTool>();
    engine::SceneObject* pressed = PressedButton();
    const bool same = pressed && current && current->currentSelectedTool.Get() == pressed;
    DeselectTool();
    const GameManager* manager = GameManager::Instance();
    if (engine::AudioSource* source = tool->Source(); source && tool->pickUpSound && manager && manager->toggleSound)
        source->PlayOneShot(tool->pickUpSound);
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
