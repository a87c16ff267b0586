/*
 * Builds the bar's piles and buttons and a set of picker panels, then ties them together through
 * one ClothingMenu on the tool root. The catalogue is loaded first, because the pickers are laid
 * out from the manager's lists as they stand at that moment. A colour button calls OpenMenu with
 * its category code; a tap in a picker hands the menu an index into the list that picker was built
 * from. The callbacks hold handles and do nothing once the menu or bar has gone. Panels hang under
 * the screen, not the bar, so each is hidden separately.
 */
#include "content/accessories/AccessoryBar.h"

#include <string>
#include <vector>

#include "content/TextureAssets.h"
#include "content/accessories/AccessoryCatalogue.h"
#include "content/progression/ProgressionScreens.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/accessories/Accessory.h"
#include "game/accessories/ClothingMenu.h"
#include "game/accessories/ItemDragInstance.h"
#include "game/character/CharacterScript.h"

namespace content {

namespace {

namespace ui = engine::ui;
namespace Category = game::AccessoryCategory;
using game::AccessoryItemRef;

constexpr float kCell = 80;
// The step from one picker entry to the next. The entry itself is 12 smaller, 100, which leaves
// the gap.
constexpr float kEntry = 112;
const engine::Color kSlotTint{1.0f, 0.93f, 0.97f, 0.95f};
const engine::Color kBarTint{0.90f, 0.60f, 0.95f, 0.55f};
const engine::Color kPanelTint{1.0f, 0.96f, 0.93f, 0.96f};

// One pile of the bar. Piles of the same kind, such as Hats and Hats2, differ by `code`, which
// becomes the pile's menuToOpen; `kind` only decides which flags MakePile sets.
struct PileEntry {
    const char* name;
    std::int32_t code;
    game::AccessoryKind kind;
};

// The bar's piles, top to bottom, left column first in each row.
const std::vector<PileEntry>& Piles() {
    using K = game::AccessoryKind;
    // The order here is the order on the bar and in manager.accessoryObjects, and the number of
    // entries decides the bar's height.
    static const std::vector<PileEntry> piles = {
        {"Outfits", Category::kOutfits, K::Outfit},
        {"Outfits2", Category::kOutfitsSecond, K::Outfit},
        {"Hats", Category::kHats, K::Hat},
        {"Hats2", Category::kHatsSecond, K::Hat},
        {"Glasses", Category::kGlasses, K::Glasses},
        {"Glasses2", Category::kGlassesSecond, K::Glasses},
        {"Masks", Category::kMasks, K::Mask},
        {"Necklaces", Category::kNecklaces, K::Necklace},
        {"Scarves", Category::kScarves, K::Scarf},
        {"Braids", Category::kBraids, K::Braid},
        {"Earrings", Category::kEarrings, K::Earring},
        {"Earrings2", Category::kEarringsSecond, K::Earring},
    };
    return piles;
}

// Centre of a cell, measured from the middle of the bar's top edge with y going down as negative.
// Index 3 is row 1, column 1: x = 0.5 * 86.4 = 43.2 and y = -48 - 81.6 = -129.6.
engine::Vector2 CellAt(int index) {
    const int row = index / 2, column = index % 2;
    return {(column == 0 ? -0.5f : 0.5f) * kCell * 1.08f, -kCell * 0.6f - static_cast<float>(row) * kCell * 1.02f};
}

// Makes a slot background with a smaller "Item" object in it; the Accessory sits on the item, not
// on the slot. The returned pile is what the caller records with the manager.
game::Accessory& MakePile(engine::SceneObject& bar, const PileEntry& entry, int index, const engine::SpriteRef& slot,
                          const engine::AudioClipRef& drop) {
    auto& cell = Place(bar, entry.name, {0.5f, 1}, CellAt(index), {kCell, kCell});
    auto& background = cell.GetObject().AddComponent<ui::Image>();
    background.sprite = slot;
    background.color = kSlotTint;
    // The slot is decoration: presses have to reach the item, which carries the Accessory.
    background.raycastTarget = false;
    auto& itemRect = Place(cell.GetObject(), "Item", {0.5f, 0.5f}, {}, {kCell * 0.8f, kCell * 0.8f});
    auto& image = itemRect.GetObject().AddComponent<ui::Image>();
    // The catalogue's item templates carry the same tag, so a lookup by this tag meets piles as
    // well as items.
    itemRect.GetObject().tag = game::CharacterScript::kAccessoryTag;
    auto& pile = itemRect.GetObject().AddComponent<game::Accessory>();
    pile.menuToOpen = entry.code;
    pile.dropSound = drop;
    using K = game::AccessoryKind;
    // For a necklace or a scarf all six flags come out false, and only menuToOpen tells those
    // piles apart.
    pile.isClothing = entry.kind == K::Outfit;
    pile.isHat = entry.kind == K::Hat;
    pile.isGlasses = entry.kind == K::Glasses;
    pile.isFacemask = entry.kind == K::Mask;
    pile.isBraidAccessory = entry.kind == K::Braid;
    pile.isEarring = entry.kind == K::Earring;
    if (pile.isEarring) {
        // The pile's own image only takes the press; the two pictures show the pair.
        image.color = engine::Color::Clear();
        // The pictures are centred 17.6 to either side and are 36 wide, so the pair meets in the
        // middle of the cell.
        for (auto [name, x] : {std::pair{"Left", -0.22f}, std::pair{"Right", 0.22f}}) {
            auto& picture =
                Place(itemRect.GetObject(), name, {0.5f, 0.5f}, {x * kCell, 0}, {kCell * 0.45f, kCell * 0.45f});
            picture.GetObject().AddComponent<ui::Image>();
            (std::string(name) == "Left" ? pile.earringPlaceLeft : pile.earringPlaceRight) = picture.GetObject();
        }
    }
    return pile;
}

// A menu panel across the top with a row of entries that scrolls sideways.
engine::SceneObject& Panel(engine::SceneObject& screen, const std::string& name, std::size_t entries,
                           const engine::SpriteRef& pill) {
    // Every panel gets this same place and size, so they lie on top of one another and one at a
    // time can be seen properly.
    auto& panel = Place(screen, name, {0.5f, 1}, {-100, -175}, {760, 136});
    auto& background = panel.GetObject().AddComponent<ui::Image>();
    background.sprite = pill;
    background.color = kPanelTint;
    auto& view = panel.GetObject().AddComponent<ui::ScrollRect>();
    view.vertical = false;
    // The content grows with the entries while the panel stays 760 wide: six entries need 112 * 6
    // + 40 = 712 and fit, seven need 824 and have to be scrolled.
    auto& content =
        Place(panel.GetObject(), "Content", {0, 0.5f}, {}, {kEntry * static_cast<float>(entries) + 40, 130});
    // With the pivot on its left edge the content starts at the panel's left side whatever its
    // width, so the first entry is in view.
    content.pivot = {0, 0.5f};
    view.content = content;
    // Built hidden, as the panels would otherwise cover each other from the start.
    panel.GetObject().SetActive(false);
    return panel.GetObject();
}

// Places entry `i` along the panel's content, measured from its left edge: entry 0 is centred at
// 30 + 56 = 86 and spans 36 to 136, entry 1 is centred at 198. Without a "Content" child the entry
// goes on the panel itself.
engine::SceneObject& Entry(engine::SceneObject& panel, const std::string& name, std::size_t i) {
    engine::Transform* content = panel.transform.Find("Content");
    auto& entry = Place(content ? content->GetObject() : panel, name, {0, 0.5f},
                        {30 + kEntry * (static_cast<float>(i) + 0.5f), 0}, {kEntry - 12, kEntry - 12});
    return entry.GetObject();
}

// A picker of `items`: a tap hands the item to the pile the menu was opened for,
// an upward drag takes it out at once.
engine::SceneObject& Picker(engine::SceneObject& screen, const std::string& name,
                            const std::vector<AccessoryItemRef>& items, engine::Handle<game::ClothingMenu> menu,
                            bool outfits) {
    const engine::SpriteRef pill = LoadSprite(screen.GetScene().GetApp().GetResources(), "ui/button_pill");
    engine::SceneObject& panel = Panel(screen, name, items.size(), pill);
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::SceneObject& entry = Entry(panel, items[i]->id, i);
        entry.AddComponent<ui::Image>().sprite = items[i]->sprite;
        auto& button = entry.AddComponent<ui::Button>();
        const auto index = static_cast<std::int32_t>(i);
        // The click carries just the position, so it names the right item only while the list
        // keeps the order it had when the picker was built. The menu is looked up at each click,
        // since it may be gone by then.
        button.onClick.push_back([menu, index, outfits] {
            if (game::ClothingMenu* m = menu.Get()) outfits ? m->ClothingSelected(index) : m->AccessorySelected(index);
        });
        game::IAPMenu& lock = AddLock(entry);
        // The lock is given the item's template as well as the item, so the catalogue must have
        // set `prefab` before the picker is built.
        lock.unlocksThisPrefab = items[i]->prefab;
        lock.unlocksThisAccessory = items[i];
        lock.itemMenuID = index;
        // Outfits are chosen by tapping alone; the drag below is for the other kinds.
        if (outfits) continue;
        auto& drag = entry.AddComponent<game::ItemDragInstance>();
        // This field takes the item itself, whereas the lock's field of the same name took the
        // template.
        drag.unlocksThisPrefab = items[i];
        // Panel() puts the ScrollRect on the panel object, so one object serves as both the menu
        // and the scroll view.
        drag.accessoryMenu = panel;
        drag.scrollView = panel;
    }
    return panel;
}

// Builds one tinted round swatch per colour, with neither lock nor drag. The hair and highlight
// pickers both report through ColorSelected, and the index does not say which of the two it came
// from.
engine::SceneObject& ColorPicker(engine::SceneObject& screen, const std::string& name,
                                 const std::vector<engine::Color>& colours, engine::Handle<game::ClothingMenu> menu) {
    const engine::Resources& resources = screen.GetScene().GetApp().GetResources();
    engine::SceneObject& panel = Panel(screen, name, colours.size(), LoadSprite(resources, "ui/button_pill"));
    const engine::SpriteRef round = LoadSprite(resources, "ui/button_round");
    for (std::size_t i = 0; i < colours.size(); ++i) {
        engine::SceneObject& swatch = Entry(panel, "Colour" + std::to_string(i), i);
        auto& image = swatch.AddComponent<ui::Image>();
        image.sprite = round;
        image.color = colours[i];
        const auto index = static_cast<std::int32_t>(i);
        swatch.AddComponent<ui::Button>().onClick.push_back([menu, index] {
            if (game::ClothingMenu* m = menu.Get()) m->ColorSelected(index);
        });
    }
    return panel;
}

}  // namespace

void BuildAccessoryBar(engine::SceneObject& screen, engine::SceneObject& clothingButton, game::GameManager& manager) {
    engine::Resources& resources = screen.GetScene().GetApp().GetResources();
    engine::SceneObject* toolRoot = manager.game.Get();
    // Without a tool root there is nowhere to put the ClothingMenu, so nothing is built, the
    // catalogue is not read and the clothing button is left as it was.
    if (!toolRoot) {
        engine::Log::Warning("AccessoryBar: the salon has no tool root; no accessory bar");
        return;
    }
    // Must come before the pickers: they make one entry for each item in the manager's lists now,
    // and items added later would get none.
    LoadAccessoryCatalogue(resources, manager);
    auto& menu = toolRoot->AddComponent<game::ClothingMenu>();
    menu.game = *toolRoot;
    menu.menuSound = engine::AudioClip::Load(resources, "sounds/button_tap");
    const engine::Handle<game::ClothingMenu> handle = menu;

    const engine::SpriteRef round = LoadSprite(resources, "ui/button_round");
    const engine::SpriteRef pill = LoadSprite(resources, "ui/button_pill");
    const engine::AudioClipRef drop = engine::AudioClip::Load(resources, "sounds/drop");
    // The 2 stands for the colour buttons below the piles: 12 + 2 cells in two columns make 7
    // rows, and the bar is 7 * 81.6 + 16 = 587.2 high. The division is exact while the number of
    // piles is even.
    const int rows = static_cast<int>(Piles().size() + 2) / 2;
    auto& bar = Place(screen, kAccessoryBarName, {1, 0.5f}, {-255, 62},
                      {kCell * 2.3f, static_cast<float>(rows) * kCell * 1.02f + kCell * 0.2f});
    auto& strip = bar.GetObject().AddComponent<ui::Image>();
    strip.sprite = pill;
    strip.color = kBarTint;
    strip.raycastTarget = false;

    // Counts on from the piles into the colour buttons, which so take cells 12 and 13, the last
    // row.
    int index = 0;
    for (const PileEntry& entry : Piles())
        manager.accessoryObjects.emplace_back(MakePile(bar.GetObject(), entry, index++, round, drop).GetObject());
    for (auto [name, code, icon] : {std::tuple{"HairColour", Category::kHairColor, "tool_color_brush"},
                                    std::tuple{"Highlight", Category::kHighlightColor, "tool_highlight_brush"}}) {
        auto& button = IconButton(bar.GetObject(), name, {0.5f, 1}, CellAt(index++), {kCell * 0.9f, kCell * 0.9f},
                                  round, kSlotTint, LoadSprite(resources, std::string("ui/") + icon));
        // A plain copy for the lambda, because before C++20 a structured binding may not be
        // captured.
        const std::int32_t menuCode = code;
        button.onClick.push_back([handle, menuCode] {
            if (game::ClothingMenu* m = handle.Get()) m->OpenMenu(menuCode);
        });
    }

    // Both outfit panels are built from the full outfit list, so an index means the same outfit in
    // either of them.
    menu.clothingMenu1 = Picker(screen, "FreeClothingMenu", manager.clothingAccessories, handle, true);
    menu.clothingMenu2 = Picker(screen, "VipClothingMenu", manager.clothingAccessories, handle, true);
    menu.accessoryPickerMenu1 = Picker(screen, "HatPicker", manager.hatAccessories, handle, false);
    menu.accessoryPickerMenu2 = Picker(screen, "NecklacePicker", manager.necklaceAccessories, handle, false);
    menu.accessoryPickerMenu3 = Picker(screen, "ScarfPicker", manager.scarfAccessories, handle, false);
    menu.accessoryPickerMenu4 = Picker(screen, "EarringPicker", manager.earringAccessories, handle, false);
    menu.accessoryPickerMenu5 = Picker(screen, "BraidPicker", manager.braidAccessories, handle, false);
    menu.accessoryPickerMenu6 = Picker(screen, "GlassesPicker", manager.glassesAccessories, handle, false);
    menu.accessoryPickerMenuVIPGlasses = Picker(screen, "VipGlassesPicker", manager.glassesAccessories, handle, false);
    menu.accessoryPickerMenu7 = Picker(screen, "MaskPicker", manager.maskAccessories, handle, false);
    menu.colorPickerMenu = ColorPicker(screen, "ColorPicker", manager.baseColors, handle);
    menu.highlightPickerMenu = ColorPicker(screen, "HighlightPicker", manager.highlightColors, handle);
    // Runs after the assignments above because it copies what each field holds now. A new panel
    // needs its field set before this loop and a place in this list.
    for (const auto* panel :
         {&menu.clothingMenu1, &menu.clothingMenu2, &menu.accessoryPickerMenu1, &menu.accessoryPickerMenu2,
          &menu.accessoryPickerMenu3, &menu.accessoryPickerMenu4, &menu.accessoryPickerMenu5,
          &menu.accessoryPickerMenu6, &menu.accessoryPickerMenuVIPGlasses, &menu.accessoryPickerMenu7,
          &menu.colorPickerMenu, &menu.highlightPickerMenu})
        menu.accessoryMenus.push_back(*panel);

    clothingButton.SetActive(true);
    if (auto* button = clothingButton.GetComponent<ui::Button>()) {
        engine::Handle<engine::SceneObject> barHandle = bar.GetObject();
        button->onClick.push_back([barHandle, handle] {
            engine::SceneObject* shown = barHandle.Get();
            if (!shown) return;
            shown->SetActive(!shown->ActiveSelf());
            // ActiveSelf is read after the toggle, so this runs when the bar has just been hidden.
            // The panels are not children of the bar and would stay open without it.
            if (game::ClothingMenu* m = handle.Get(); m && !shown->ActiveSelf()) m->CloseClothingMenu();
        });
    }
}

}  // namespace content
