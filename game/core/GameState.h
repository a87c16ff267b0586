// GameState: what a headless script's state command writes, so that tests and
// scripts read the game instead of its pixels: the screen shown, the seated
// customer and their hair, dress, progression, photos and the style files in
// the data folder. A field the game has nothing for yet is null (the tool in
// hand); the undo depth is left out until there is an undo. Main thread only;
// it lists the data folder's Photos folders while it runs.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Scene.h"
#include "game/progression/ProgressionSystem.h"

namespace game {

class GameState {
public:
    // The preference keys of the progression, read with 0 when absent (outside the salon).
    static constexpr const char* kLevelKey = ProgressionSystem::kLevelKey;
    static constexpr const char* kXpKey = ProgressionSystem::kXpKey;
    static constexpr const char* kCoinsKey = ProgressionSystem::kCoinsKey;

    // The snapshot as a JSON object:
    //   scene, screen (the salon screen in front: "menu", "settings", "selector",
    //     "editing", "photo", "gallery"; null outside the salon), isLoading (a
    //     scene or a customer is loading), privacyPopupOpen, grownUpGateOpen
    //   customer (number, null with nobody seated), tool (null: no tool is named yet)
    //   strands {count, totalLength, byColor {"N": count}, byStyle {"N": count}}
    //     colours and styles by their HairColor and HairStyle numbers
    //   accessories [names], outfit (clothing number, null with nobody seated)
    //   calmMode (the settings' calm switch)
    //   level, xp, coins: the live progression's (the saved ones outside the
    //     salon), pendingRewards (level-ups not yet claimed) and rewardWindowOpen
    //     in the salon; photos (count of "snap_*.png")
    //   styleFiles {"Photos": [{name, size}], "Photos/Last": [...]}: every file
    //     directly in the two folders, by name (styles, their photos, a save's marker)
    static nlohmann::json Snapshot(engine::Scene& scene);
};

}  // namespace game
