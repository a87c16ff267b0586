/*
 * Gathers the state of the running game into one JSON object. Snapshot starts from the screen
 * fields, finds the seated customer through the game manager, and passes manager and customer to
 * small helpers that each build one part. Those helpers accept null and answer with zeros, empty
 * collections or null, so a snapshot can be taken outside the salon or with an empty chair.
 * Progression comes from the live system when there is one and from the saved preferences
 * otherwise, and the photo fields are read from disk on each call.
 */
#include "game/core/GameState.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/SceneLoader.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/accessories/AccessoryDetector.h"
#include "game/accessories/AccessoryPrefab.h"
#include "game/accessories/AccessorySave.h"
#include "game/accessories/ClothingMenu.h"
#include "game/character/CharacterScript.h"
#include "game/core/CalmMode.h"
#include "game/core/GameManager.h"
#include "game/hair/HairScript.h"
#include "game/history/HistoryRecorder.h"
#include "game/photo/PhotoPrefab.h"
#include "game/progression/ProgressionSystem.h"
#include "game/services/GrownUpGate.h"
#include "game/services/Loader.h"
#include "game/tools/ToolInHand.h"

namespace fs = std::filesystem;

namespace game {

namespace {

bool Shown(const engine::Handle<engine::SceneObject>& screen) { return screen && screen->ActiveSelf(); }

// The salon screen in front, by the order they cover each other; null outside the salon.
nlohmann::json SalonScreen(const GameManager* m) {
    // The checks run from the front screen to the back and the first match wins, so reordering
    // them changes the answer. With both the gallery and the game canvas active, for example, the
    // result is "gallery".
    if (!m) return nullptr;
    const auto* photo = m->photoUI ? m->photoUI->GetComponent<engine::Animator>() : nullptr;
    // The photo screen needs both the animator's flag and an active pop-up image; with only one of
    // them the checks below decide.
    if (photo && photo->GetBool("photoEnable") && Shown(m->photoUIPopUpImage)) return "photo";
    // Settings count only while the main menu is active too, since they are looked at inside this
    // branch.
    if (Shown(m->mainUI)) return Shown(m->settingsUI) ? "settings" : "menu";
    if (Shown(m->photoGalleryUI)) return "gallery";
    if (Shown(m->characterSelectorUI)) return "selector";
    if (Shown(m->gameCanvas)) return "editing";
    return nullptr;
}

nlohmann::json Screen(engine::Scene& scene) {
    const auto& scenes = engine::SceneLoader::Of(scene);
    const auto* loader = scene.FindObjectOfType<Loader>();
    const auto* gate = GrownUpGate::Find(scene);
    const auto* manager = GameManager::Instance();
    return {{"scene", scenes.ActiveSceneName()},
            {"screen", SalonScreen(manager)},
            {"isLoading", scenes.IsLoading() || (manager && manager->isLoading)},
            {"privacyPopupOpen", loader && loader->PrivacyPopupShown()},
            {"grownUpGateOpen", gate && gate->IsOpen()}};
}

// Tallies the customer's strands in one pass. Cut, stubble and shaved are independent flags, so
// one strand may add to several of them and their sum need not match the count.
nlohmann::json Strands(const CharacterScript* customer) {
    int count = 0, cut = 0, stubble = 0, shaved = 0;
    double totalLength = 0;
    std::map<std::string, int> byColor, byStyle;
    if (customer) {
        for (const auto& strand : customer->generatedHair) {
            const auto* hair = strand ? strand->GetComponent<HairScript>() : nullptr;
            // Empty handles and objects without a HairScript are left out of every figure, the
            // count included.
            if (!hair) continue;
            ++count;
            totalLength += hair->length;
            cut += hair->isCut ? 1 : 0;
            stubble += hair->isStubble ? 1 : 0;
            shaved += hair->isShaved ? 1 : 0;
            // The number becomes text because a JSON object needs string keys; a map keyed by int
            // would be written as an array of pairs. The keys therefore sort as text, "10" before
            // "2".
            ++byColor[std::to_string(static_cast<int>(hair->hairColor))];
            ++byStyle[std::to_string(static_cast<int>(hair->hairStyle))];
        }
    }
    return {{"count", count},   {"totalLength", totalLength}, {"cut", cut},        {"stubble", stubble},
            {"shaved", shaved}, {"byColor", byColor},         {"byStyle", byStyle}};
}

nlohmann::json Accessories(const CharacterScript* customer) {
    nlohmann::json names = nlohmann::json::array();
    if (customer)
        for (const auto& accessory : customer->equippedAccessories)
            if (accessory) names.push_back(accessory->name);
    return names;
}

// The items on the customer by place, each place's stack bottom first, and the
// menu of the accessory bar that is open (its name; null with none).
nlohmann::json Dress(const GameManager* manager, const CharacterScript* customer) {
    nlohmann::json places = nlohmann::json::object();
    if (customer) {
        // Indexed by the slot's position, so the order has to match SlotsBySaveIndex, and that
        // list may hold no more than these seven places. A new slot needs its name added here.
        static constexpr const char* kPlaces[] = {"earLeft", "earRight", "neck", "glasses", "mask", "hat", "clothing"};
        const std::vector<engine::SceneObject*> slots = customer->SlotsBySaveIndex();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            nlohmann::json ids = nlohmann::json::array();
            // A slot that is missing or has no detector still gets its key, with an empty array,
            // so a reader finds the same places for every seated customer.
            if (const auto* place = slots[i] ? slots[i]->GetComponent<AccessoryDetector>() : nullptr)
                for (const AccessoryPrefab* item : place->Items()) ids.push_back(item->prefabName);
            places[kPlaces[i]] = ids;
        }
        nlohmann::json onHair = nlohmann::json::array();
        // A negative slot index marks an item that sits on the hair and in none of the slots. An
        // item without an ID is listed as an empty string, which keeps the number of items right.
        for (const auto& record : GatherAccessories(*customer))
            if (record.slotIndex < 0) onHair.push_back(record.accessoryID.value_or(""));
        places["hair"] = onHair;
    }
    const engine::SceneObject* root = manager ? manager->game.Get() : nullptr;
    const auto* menu = root ? root->GetComponent<ClothingMenu>() : nullptr;
    // An open colour picker also counts as an open menu, and the name reported is then still
    // openedMenuName.
    const bool open = menu && (menu->AnyMenuShown() || menu->colorPickerOpen || menu->colorPicker2Open);
    const engine::SceneObject* dragged = manager ? manager->draggedItem.Get() : nullptr;
    const auto* item = dragged ? dragged->GetComponent<AccessoryPrefab>() : nullptr;
    return {{"places", places},
            {"openMenu", open ? nlohmann::json(menu->openedMenuName) : nlohmann::json()},
            {"dragged", item ? nlohmann::json(item->prefabName) : nlohmann::json()}};
}

// The regular files directly in `folder`, by name; none when it is missing.
nlohmann::json FilesIn(const fs::path& folder) {
    // The map puts the files in name order, because a directory walk gives no fixed order and
    // snapshots should compare equal for equal folders.
    std::map<std::string, std::uintmax_t> sizes;
    std::error_code ec;
    // A folder that cannot be opened sets the error code and the loop never starts; an error
    // midway ends the walk and keeps what was found.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from the walk's own error code, so that one unreadable file is skipped
        // without ending the listing.
        std::error_code sizeError;
        if (!it->is_regular_file(sizeError)) continue;
        auto size = it->file_size(sizeError);
        if (!sizeError) sizes[it->path().filename().string()] = size;
    }
    nlohmann::json files = nlohmann::json::array();
    for (const auto& [name, size] : sizes) files.push_back({{"name", name}, {"size", size}});
    return files;
}

int PhotoCount(const fs::path& photos) {
    int count = 0;
    for (const auto& file : FilesIn(photos)) {
        const std::string name = file["name"];
        // Both ends of the name are tested: "snap_x.png" counts, while its style file
        // "snap_x.bytes" does not.
        if (name.starts_with("snap_") && name.ends_with(".png")) ++count;
    }
    return count;
}

int LiveParticles(const engine::Handle<engine::SceneObject>& emitter) {
    const auto* particles = emitter ? emitter->GetComponent<engine::ParticleSystem>() : nullptr;
    return particles ? particles->ParticleCount() : 0;
}

// The foam, cream and gel on the customer, and every live particle in the scene by emitter.
nlohmann::json Foam(const CharacterScript* customer) {
    // Answers with the same three keys as for a seated customer, so readers need no special case.
    if (!customer) return {{"bubbles", 0}, {"shavingCream", 0}, {"gel", 0}};
    return {{"bubbles", LiveParticles(customer->bubbles)},
            {"shavingCream", LiveParticles(customer->shavingCream)},
            {"gel", LiveParticles(customer->hairGel)}};
}

nlohmann::json Particles(const engine::Scene& scene) {
    std::map<std::string, int> byEmitter;
    int total = 0;
    for (const engine::ParticleSystem* emitter : scene.FindObjectsOfType<engine::ParticleSystem>()) {
        if (emitter->ParticleCount() == 0) continue;
        // Emitters that share a name are added together: two of the same name with 3 and 4
        // particles appear as one entry of 7. Idle emitters get no entry.
        byEmitter[emitter->GetObject().name] += emitter->ParticleCount();
        total += emitter->ParticleCount();
    }
    return {{"total", total}, {"byEmitter", byEmitter}};
}

// The photo on the photo screen, or the one the seated customer was reopened from; null for neither.
nlohmann::json OpenPhoto(const GameManager* m) {
    if (!m || m->photoName.empty()) return nullptr;
    // A remembered photo name alone is not enough; it is reported only while the photo screen is
    // in front, or while a customer is present and the loadFromPhotos flag is set.
    if (SalonScreen(m) == "photo" || (m->character && m->loadFromPhotos)) return m->photoName;
    return nullptr;
}

// The gallery's entries while it is open: how many, how many show their picture, how many reopen.
nlohmann::json Gallery(const GameManager* m) {
    if (!m || !Shown(m->photoGalleryUI)) return nullptr;
    int entries = 0, loaded = 0, reopenable = 0;
    for (const auto& entry : m->InstancedPhotos) {
        // Inactive entries and objects without a PhotoPrefab are not counted at all. The other two
        // figures are independent of each other, but neither can exceed the number of entries.
        const auto* photo = entry && entry->ActiveSelf() ? entry->GetComponent<PhotoPrefab>() : nullptr;
        if (!photo) continue;
        ++entries;
        loaded += photo->HasPicture() ? 1 : 0;
        reopenable += photo->loadButton && photo->loadButton->ActiveSelf() ? 1 : 0;
    }
    return {{"entries", entries}, {"loaded", loaded}, {"reopenable", reopenable}};
}

}  // namespace

nlohmann::json GameState::Snapshot(engine::Scene& scene) {
    // Screen supplies the object that all later fields are added to, so its keys must not be
    // reused below.
    nlohmann::json state = Screen(scene);
    const auto* manager = GameManager::Instance();
    const CharacterScript* customer =
        manager && manager->character ? manager->character->GetComponent<CharacterScript>() : nullptr;
    // The number is reported only while a customer is found, so null means an empty chair whatever
    // lastSelectedDoll holds.
    state["customer"] = customer ? nlohmann::json(manager->lastSelectedDoll) : nlohmann::json();
    // The tool in hand by its component name; null with none in hand.
    state["tool"] = ToolInHandState(manager);
    state["strands"] = Strands(customer);
    state["foam"] = Foam(customer);
    state["particles"] = Particles(scene);
    state["accessories"] = Accessories(customer);
    state["outfit"] = customer ? nlohmann::json(customer->presetSkin) : nlohmann::json();
    state["dress"] = Dress(manager, customer);
    state["calmMode"] = CalmMode::IsOn(scene.GetApp());
    const HistoryRecorder* history = HistoryRecorder::Find(scene);
    state["undoDepth"] = history ? history->UndoDepth() : 0;
    state["redoDepth"] = history ? history->RedoDepth() : 0;
    state["beforeShown"] = history && history->ShowingBefore();
    state["timeLapsePlaying"] = history && history->PlayingTimeLapse();
    // Without a value the field below becomes null, which keeps "nothing is being written" apart
    // from a progress of 0.
    const std::optional<float> writing = history ? history->TimeLapseProgress() : std::nullopt;
    state["timeLapseWriting"] = writing ? nlohmann::json(*writing) : nlohmann::json();
    // Only the file name is reported, so the result does not depend on where the data folder lies.
    state["timeLapseSaved"] = history ? fs::path(history->SavedTimeLapse()).filename().string() : "";

    // The live system takes precedence over the saved values. The two reward fields exist only in
    // this branch, so a reader must allow for their absence.
    if (const auto* progression = ProgressionSystem::Of(manager)) {
        state["level"] = progression->playerLevel;
        state["xp"] = progression->currentXp;
        state["coins"] = progression->playerCoin;
        state["pendingRewards"] = progression->pendingRewards;
        state["rewardWindowOpen"] = Shown(progression->rewardWindow);
    } else {
        const engine::Preferences& prefs = scene.GetApp().Prefs();
        state["level"] = prefs.GetInt(kLevelKey, 0);
        // The integer stored under the same key is the default for the float read, and 0 is the
        // default for that, so experience saved as a whole number is still found.
        state["xp"] = prefs.GetFloat(kXpKey, static_cast<float>(prefs.GetInt(kXpKey, 0)));
        state["coins"] = prefs.GetInt(kCoinsKey, 0);
    }

    const fs::path photos = scene.GetApp().DataFolder() / "Photos";
    state["photos"] = PhotoCount(photos);
    state["openPhoto"] = OpenPhoto(manager);
    state["gallery"] = Gallery(manager);
    // "Last" is itself a folder and so never shows up in the listing of "Photos"; its files need a
    // listing of their own.
    state["styleFiles"] = {{"Photos", FilesIn(photos)}, {"Photos/Last", FilesIn(photos / "Last")}};
    return state;
}

}  // namespace game
