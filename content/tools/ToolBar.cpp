/*
 * Builds a strip of pages from a fixed table of stations, one page for each station that has a
 * usable button, and wires the buttons to the tool root. The components on the tool root decide
 * what is built: the table only proposes buttons, and the root's tools confirm them. A press goes
 * to the selector first and then to CurrentTool, both reached through handles. Once the page count
 * is known, the strip gets its width, its swipe component and its dots, and the finished objects
 * are handed to CurrentTool and the game manager.
 */
#include "content/tools/ToolBar.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/TextureAssets.h"
#include "content/tools/ColorButtons.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameManager.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/SalonTool.h"
#include "game/tools/ToolSwipe.h"
#include "game/tools/toolSelector.h"

namespace content {

namespace {

namespace ui = engine::ui;

// The buttons' picking up; none for the tools still to come (their buttons stay hidden).
using Select = std::function<void(game::toolSelector&)>;

// The component string names the button's object and, unless tool is set, is also the name looked
// up on the tool root. HairBrush sets tool to HairComb, so it appears whenever HairComb is there.
struct ToolButton {
    const char* component;
    const char* icon;
    Select select;
    // The tool's component name when the button is one mode of a tool of another name.
    const char* tool = nullptr;
};

// The name becomes the page object's name. BuildToolBar also compares it with "Colouring" to place
// the colour buttons, so changing that name here alone would lose them.
struct Station {
    const char* name;
    std::vector<ToolButton> tools;
};

// The stations in the order of the bar, first the shower station.
const std::vector<Station>& Stations() {
    // Built on the first call and unchanged afterwards, so pointers to its entries stay valid;
    // BuildToolBar tells entries apart by address.
    static const std::vector<Station> stations = {
        {"Washing",
         {{"Shower", "tool_shower", &game::toolSelector::SelectShower},
          {"Bubbles", "tool_shampoo", &game::toolSelector::SelectBubbles},
          {"Towel", "tool_towel", &game::toolSelector::SelectTowel}}},
        {"Cutting",
         {{"Scissor", "tool_scissors", &game::toolSelector::SelectScissor},
          {"Razor", "tool_razor", &game::toolSelector::SelectRazor},
          {"HairBuzzer", "tool_clipper", &game::toolSelector::SelectBuzzer}}},
        {"Combing",
         {{"HairComb", "tool_comb", [](game::toolSelector& s) { s.SelectComb(0); }},
          {"HairBrush", "tool_brush", [](game::toolSelector& s) { s.SelectComb(1); }, "HairComb"},
          {"blowDryer", "tool_hair_dryer", &game::toolSelector::SelectBlowDryer}}},
        {"Growing",
         {{"HairGrower", "tool_hair_grower", &game::toolSelector::SelectHairGrower},
          {"BeardGrower", "tool_beard_grower", &game::toolSelector::SelectBeardGrower, "HairGrower"}}},
        {"Colouring",
         {{"ColorHair", "tool_color_brush", [](game::toolSelector& s) { s.SelectColorBrush(false); }},
          {"HighlightHair", "tool_highlight_brush", [](game::toolSelector& s) { s.SelectColorBrush(true); },
           "ColorHair"}}},
        {"Shaping",
         {{"CurlHair", "tool_curling_iron", &game::toolSelector::SelectCurl},
          {"WavyHair", "tool_waving_iron", &game::toolSelector::SelectWavyHair},
          {"StraightHair", "tool_straightening_iron", &game::toolSelector::SelectStraight}}},
        {"Braiding",
         {{"BraidedHair", "tool_braider_1", [](game::toolSelector& s) { s.SelectBraided(0); }},
          {"BraidedHair2", "tool_braider_2", [](game::toolSelector& s) { s.SelectBraided(1); }, "BraidedHair"},
          {"Rubber", "tool_rubber_band", &game::toolSelector::SelectRubber}}},
        {"Finishing",
         {{"ShavingCream", "tool_shaving_cream", &game::toolSelector::SelectShavingCream},
          {"hairGel", "tool_gel", &game::toolSelector::SelectGel}}},
    };
    return stations;
}

constexpr float kPageWidth = 1280;
constexpr float kButtonSize = 124;
// Measured from centre to centre, which leaves a gap of 26 between buttons 124 wide.
constexpr float kButtonSpacing = 150;
constexpr float kIndicatorSize = 14;
const engine::Color kButtonTint{1.0f, 0.86f, 0.80f, 1};

// Matches the text of ToolName() exactly, including letter case, so a table entry must be spelled
// as the tool reports itself (blowDryer, hairGel).
bool OnRoot(const engine::SceneObject& toolRoot, const char* component) {
    std::vector<game::SalonTool*> tools;
    toolRoot.GetComponents(tools);
    for (const game::SalonTool* tool : tools)
        if (std::string(tool->ToolName()) == component) return true;
    return false;
}

// A missing or unreadable file gives a warning and a null controller; the bar is still built with
// it.
engine::AnimatorControllerRef ButtonController(const engine::Resources& resources) {
    constexpr const char* kPath = "ui/tool_button.json";
    auto text = resources.LoadText(kPath);
    auto controller = text ? engine::AnimatorController::FromJson(*text, kPath) : nullptr;
    if (!controller) engine::Log::Warning("ToolBar: animation '{}' is missing or broken", kPath);
    return controller;
}

// Place gives a zero-sized rectangle. Moving its anchors to the parent's opposite corners then
// makes it cover the parent and follow its size.
ui::RectTransform& Stretched(engine::SceneObject& parent, const std::string& name) {
    auto& rect = Place(parent, name, {0.5f, 0.5f}, {}, {});
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    return rect;
}

}  // namespace

void BuildToolBar(engine::SceneObject& area, engine::SceneObject& toolRoot) {
    const engine::Resources& resources = area.GetScene().GetApp().GetResources();
    auto* selector = toolRoot.GetComponent<game::toolSelector>();
    auto* current = toolRoot.GetComponent<game::CurrentTool>();
    // Both components are needed by the click handlers and the final hand-over, so nothing is
    // created without them.
    if (!selector || !current) {
        engine::Log::Warning("ToolBar: the tool root has no tool selector; the bar stays empty");
        return;
    }
    const engine::SpriteRef slot = LoadSprite(resources, "ui/button_round");
    const engine::AnimatorControllerRef controller = ButtonController(resources);

    auto& stations = Stretched(area, kToolBarStations);
    // The scroll view takes the drags that miss a button.
    stations.GetObject().AddComponent<ui::Image>().color = engine::Color::Clear();
    auto& view = stations.GetObject().AddComponent<ui::ScrollRect>();
    view.vertical = false;
    // Anchored and pivoted at the left edge and stretched in height, so the width set after the
    // loop extends it to the right only.
    auto& pages = Place(stations.GetObject(), kToolBarPages, {0, 0}, {}, {});
    pages.anchorMax = {0, 1};
    pages.pivot = {0, 0.5f};
    view.content = pages;

    // The click handlers keep handles, not pointers, because they are stored in the buttons and
    // may run after the selector or CurrentTool is gone.
    engine::Handle<game::toolSelector> selectorHandle = *selector;
    engine::Handle<game::CurrentTool> currentHandle = *current;
    // Counts the pages made so far and so is also the index of the next one; a skipped station
    // leaves no empty page.
    int shown = 0;
    for (const Station& station : Stations()) {
        std::vector<const ToolButton*> built;
        for (const ToolButton& tool : station.tools)
            if (tool.select && OnRoot(toolRoot, tool.tool ? tool.tool : tool.component)) built.push_back(&tool);
        if (built.empty()) continue;
        // The page's centre lies half a page into its slot: 640 for the first page, 1920 for the
        // second.
        auto& page = Place(pages.GetObject(), station.name, {0, 0},
                           {kPageWidth * (static_cast<float>(shown) + 0.5f), 0}, {kPageWidth, 0});
        page.anchorMax = {0, 1};
        // Counts hidden buttons too, so the visible ones keep their places when a tool is absent.
        // Three entries start at -150, two at -75. The size is at least one here, since a station
        // without usable buttons was skipped, so the subtraction cannot wrap.
        const float first = -kButtonSpacing * static_cast<float>(station.tools.size() - 1) / 2;
        for (std::size_t i = 0; i < station.tools.size(); ++i) {
            const ToolButton& tool = station.tools[i];
            auto& button = IconButton(page.GetObject(), tool.component, {0.5f, 0.5f},
                                      {first + kButtonSpacing * static_cast<float>(i), 0}, {kButtonSize, kButtonSize},
                                      slot, kButtonTint, LoadSprite(resources, std::string("ui/") + tool.icon));
            const bool isBuilt = std::find(built.begin(), built.end(), &tool) != built.end();
            // A button without its tool still exists under its name, but stays inactive and gets
            // no animator, no entry in allTools and no click handler.
            button.GetObject().SetActive(isBuilt);
            if (!isBuilt) continue;
            button.GetObject().AddComponent<engine::Animator>().controller = controller;
            current->allTools.emplace_back(&button.GetObject());
            const Select select = tool.select;
            // The handler owns its copy of select. The selector acts first, so SelectedTool is
            // called after the choice has been made.
            button.onClick.push_back([selectorHandle, currentHandle, select] {
                if (game::toolSelector* s = selectorHandle.Get()) select(*s);
                if (game::CurrentTool* c = currentHandle.Get()) c->SelectedTool();
            });
        }
        if (std::string_view(station.name) == "Colouring") AddColorButtons(page.GetObject(), toolRoot);
        ++shown;
    }
    // Runs after the loop, when the buttons of all pages exist.
    LinkModeButtons(pages.GetObject(), toolRoot);
    // Three pages give a width of 3840.
    pages.sizeDelta = {kPageWidth * static_cast<float>(shown), 0};

    auto& swipe = pages.GetObject().AddComponent<game::ToolSwipe>();
    swipe.scrollRect = stations.GetObject();
    swipe.toolSelectorScript = toolRoot;
    // A single page needs no dots. Otherwise they are centred as a row, two dot sizes apart: three
    // pages put them at -28, 0 and 28.
    if (shown > 1)
        for (int i = 0; i < shown; ++i) {
            auto& dot = Place(
                area, "Indicator" + std::to_string(i), {0.5f, 1},
                {(static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * 2 * kIndicatorSize, -kIndicatorSize},
                {kIndicatorSize, kIndicatorSize});
            auto& image = dot.GetObject().AddComponent<ui::Image>();
            image.sprite = slot;
            // The dots are only a display and must not catch presses.
            image.raycastTarget = false;
            swipe.indicatorIcons.emplace_back(&dot.GetObject());
        }
    current->scrollRect = stations.GetObject();
    // A content object that is already set on the manager is kept.
    if (game::GameManager* manager = game::GameManager::Instance(); manager && !manager->contentScroll)
        manager->contentScroll = pages.GetObject();
}

}  // namespace content
