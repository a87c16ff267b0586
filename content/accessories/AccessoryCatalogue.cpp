/*
 * Turns the rows of the catalogue table into shared items, each with a sprite, an optional drop
 * sound and a template that can build it in a scene. The first loader finds and reads the file and
 * passes its text to the second, which does the work row by row. Each accepted item is registered
 * as a template with the resources and added to the manager's list for its kind. Those lists also
 * serve the check for repeated ids, so an item must be in its list before the next row is read.
 */
#include "content/accessories/AccessoryCatalogue.h"

#include <cstdlib>
#include <map>
#include <string>

#include "content/TextureAssets.h"
#include "engine/CsvTable.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/audio/AudioSource.h"
#include "game/accessories/AccessoryPrefab.h"
#include "game/character/CharacterScript.h"

namespace content {

namespace {

using game::AccessoryKind;

// One mebibyte, the size limit handed to ReadText.
constexpr std::uintmax_t kMaxCatalogueBytes = 1 << 20;
// The painted sprites are this many pixels wide.
constexpr float kSpritePixels = 128;

// The spelling must match exactly: "Hat" is not found and its row is left out.
const std::map<std::string, AccessoryKind, std::less<>>& Kinds() {
    static const std::map<std::string, AccessoryKind, std::less<>> kinds = {
        {"outfit", AccessoryKind::Outfit},   {"hat", AccessoryKind::Hat},           {"glasses", AccessoryKind::Glasses},
        {"mask", AccessoryKind::Mask},       {"necklace", AccessoryKind::Necklace}, {"scarf", AccessoryKind::Scarf},
        {"earring", AccessoryKind::Earring}, {"braid", AccessoryKind::Braid}};
    return kinds;
}

// Accepts a cell only if the whole of it is a number above zero: "1.5" gives 1.5, while "", "0",
// "-2" and "1.5x" give the fallback. The caller can therefore divide by the result.
float Number(const std::string& text, float fallback) {
    if (text.empty()) return fallback;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return end && *end == '\0' && value > 0 ? value : fallback;
}

// Where an item is held by its place: a hat sits on its brim, an earring hangs from its hook.
engine::Vector2 PivotOf(AccessoryKind kind) {
    if (kind == AccessoryKind::Hat) return {0.5f, 0.22f};
    if (kind == AccessoryKind::Earring) return {0.5f, 0.85f};
    return {0.5f, 0.5f};
}

engine::TemplateRef ItemTemplate(const game::AccessoryItemRef& item) {
    // The entry holds its template: the template holds the entry weakly, or neither would ever go.
    return engine::MakeTemplate(
        item->id, [weak = std::weak_ptr<game::AccessoryItem>(item), id = item->id](engine::SceneObject& root) {
            // Null once nothing holds the item any more. The object still gets its components and
            // its name, from the copied id, but no sprite and no item.
            const game::AccessoryItemRef entry = weak.lock();
            root.tag = game::CharacterScript::kAccessoryTag;
            auto& sprite = root.AddComponent<engine::SpriteRenderer>();
            if (entry) {
                sprite.sprite = entry->sprite;
                sprite.sortingOrder = entry->originalSortingOrder;
            }
            root.AddComponent<engine::AudioSource>();
            auto& prefab = root.AddComponent<game::AccessoryPrefab>();
            prefab.item = entry;
            prefab.prefabName = id;
        });
}

// Every kind named in Kinds() has a case here, which is why the caller uses the result without a
// null check. A kind added there needs its list here too.
std::vector<game::AccessoryItemRef>* ListFor(game::GameManager& m, AccessoryKind kind) {
    switch (kind) {
        case AccessoryKind::Outfit:
            return &m.clothingAccessories;
        case AccessoryKind::Hat:
            return &m.hatAccessories;
        case AccessoryKind::Glasses:
            return &m.glassesAccessories;
        case AccessoryKind::Mask:
            return &m.maskAccessories;
        case AccessoryKind::Necklace:
            return &m.necklaceAccessories;
        case AccessoryKind::Scarf:
            return &m.scarfAccessories;
        case AccessoryKind::Earring:
            return &m.earringAccessories;
        case AccessoryKind::Braid:
            return &m.braidAccessories;
    }
    return nullptr;
}

}  // namespace

int LoadAccessoryCatalogue(engine::Resources& resources, game::GameManager& manager) {
    const auto path = resources.Locate(kAccessoryCataloguePath);
    // Set beforehand for the case where Locate finds nothing and ReadText is never called.
    std::string why = std::string(kAccessoryCataloguePath) + ": not found";
    const auto text = path ? engine::Files::ReadText(*path, kMaxCatalogueBytes, &why) : std::nullopt;
    if (!text) {
        engine::Log::Warning("AccessoryCatalogue: no items: {}", why);
        return 0;
    }
    return LoadAccessoryCatalogue(*text, resources, manager);
}

int LoadAccessoryCatalogue(std::string_view tableText, engine::Resources& resources, game::GameManager& manager) {
    const engine::CsvTable table(tableText);
    // Lets rows that name the same sound share one clip during this load.
    std::map<std::string, engine::AudioClipRef, std::less<>> sounds;
    int loaded = 0;
    for (std::size_t row = 0; row < table.Rows(); ++row) {
        const std::string id = table.Cell(row, "id");
        const auto kind = Kinds().find(table.Cell(row, "kind"));
        // The id becomes part of a texture path and of a template name, so it must come through
        // PlainName unchanged.
        if (id.empty() || engine::Files::PlainName(id) != id || kind == Kinds().end()) {
            // Rows count from 0 below the heading line, so row 0 is reported as 2, its line in the
            // file.
            engine::Log::Warning("AccessoryCatalogue: row {} (\"{}\", kind \"{}\") is left out", row + 2, id,
                                 table.Cell(row, "kind"));
            continue;
        }
        if (manager.FindAccessory(id)) {
            engine::Log::Warning("AccessoryCatalogue: the item {} is listed twice; the second is left out", id);
            continue;
        }
        auto item = std::make_shared<game::AccessoryItem>();
        item->id = id;
        item->kind = kind->second;
        const float size = Number(table.Cell(row, "size"), 1);
        // Size is the width in world units: a picture 128 pixels wide at size 2 gets 64 pixels per
        // unit and is 2 units wide.
        item->sprite = engine::Sprite::FromTexture(LoadTexture(resources, "accessories/" + id), kSpritePixels / size);
        item->sprite->pivot = PivotOf(item->kind);
        const float pile = Number(table.Cell(row, "pileScale"), 1);
        item->scaleOffset = {pile, pile, pile};
        // Anything but "0" unlocks the item, an empty cell included.
        item->isUnlockedByDefault = table.Cell(row, "default") != "0";
        item->clothingID = std::atoi(table.Cell(row, "clothingID").c_str());
        const std::string sound = table.Cell(row, "dropSound");
        if (!sound.empty() && engine::Files::PlainName(sound) == sound) {
            auto& clip = sounds[sound];
            if (!clip) clip = engine::AudioClip::Load(resources, "sounds/" + sound);
            item->dropSound = clip;
        }
        item->prefab = ItemTemplate(item);
        resources.RegisterTemplate("Accessories/" + id, item->prefab);
        // This list keeps the item alive after the loop moves on; the template's weak link alone
        // would not.
        ListFor(manager, item->kind)->push_back(item);
        // An outfit goes into a second list as well, free or VIP according to its default
        // unlocking.
        if (item->kind == AccessoryKind::Outfit)
            (item->isUnlockedByDefault ? manager.freeClothingAccessories : manager.vipClothingAccessories)
                .push_back(item);
        ++loaded;
    }
    engine::Log::Info("AccessoryCatalogue: {} items", loaded);
    return loaded;
}

}  // namespace content
