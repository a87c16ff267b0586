/*
 * Looks up the selector's entries, reacts to presses and wipes the stored last states. Clearing an
 * entry's photoPath is all it does to the entry itself: CharacterLoader::Update turns it back to
 * the default picture on its next run. Entry and ResetAllCharacters pass over empty slots and
 * objects without a CharacterLoader.
 */
#include "game/core/CharacterSelectorUI.h"

#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ui/ScrollRect.h"
#include "game/character/AnimObj.h"
#include "game/core/CharacterLoader.h"

namespace fs = std::filesystem;

namespace game {

CharacterLoader* CharacterSelectorUI::Entry(int c) const {
    if (c < 1 || c > static_cast<int>(pictureParent.size())) return nullptr;
    const auto& parent = pictureParent[c - 1];
    return parent ? parent->GetComponent<CharacterLoader>() : nullptr;
}

void CharacterSelectorUI::Update() {
    if (!GetApp().input.GetMouseButtonDown(0)) return;
    if (auto* intro = GetComponent<AnimObj>()) intro->DisableAnimator();
    if (auto* list = GetComponentInChildren<engine::ui::ScrollRect>()) list->vertical = true;
}

void CharacterSelectorUI::ResetAllCharacters() {
    const fs::path last = GetApp().DataFolder() / "Photos" / "Last";
    std::error_code ec;
    for (fs::directory_iterator it(last, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code removeError;
        // Any regular file goes, whatever its name or customer; subfolders stay. A failed removal
        // is logged and the loop goes on.
        if (it->is_regular_file(removeError) && !fs::remove(it->path(), removeError))
            engine::Log::Warning("CharacterSelectorUI: could not remove {}: {}", it->path().string(),
                                 removeError.message());
    }
    for (const auto& parent : pictureParent)
        if (auto* entry = parent ? parent->GetComponent<CharacterLoader>() : nullptr) entry->photoPath.clear();
}

}  // namespace game
