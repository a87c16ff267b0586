// ProgressionSystem: the player's experience and coins, on the game manager's own
// object (reach it with ProgressionSystem::Of). Tools, accessories and photos add
// to currentXp and playerCoin directly; the level bar, level-ups and buying read
// them. Each tool also mirrors its per-customer progress into its field here;
// nothing reads the mirrors back.
#pragma once

#include <cstdint>

#include "engine/Scene.h"

namespace game {

class GameManager;

class ProgressionSystem : public engine::Component {
public:
    std::int32_t playerLevel = 0;
    std::int32_t playerCoin = 0;
    // Every point of experience ever earned; never reset.
    float currentXp = 0;

    // The photo reward and the backdrop's point of experience were paid this
    // salon visit; both are armed again when the customer leaves.
    bool photoXpExhausted = false;
    bool bgXpExhausted = false;

    // Seconds of use of each tool on the seated customer, capped at the tool's limit.
    float blowDryerProgress = 0;
    float towelProgress = 0;
    float showerProgress = 0;
    float bubbleProgress = 0;
    float hairGrowProgress = 0;
    float hairCombProgress = 0;
    float scissorProgress = 0;
    float hairCutMachineProgress = 0;
    float straightHairProgress = 0;
    float curlyHairProgress = 0;
    float wavyHairProgress = 0;
    float braidedHairProgress = 0;
    float braided2HairProgress = 0;
    float razorProgress = 0;
    float beardGrowerProgress = 0;
    float shavingCreamProgress = 0;
    float hairColorProgress = 0;

    void AddXP(float amount) { currentXp += amount; }
    void AddCoins(std::int32_t amount) { playerCoin += amount; }

    // The one beside the scene's game manager; nullptr without either.
    static ProgressionSystem* Of(const GameManager* manager);
    static ProgressionSystem* Find();
};

}  // namespace game
