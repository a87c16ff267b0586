// The progression's part of the salon: the level bar and the coin counter on the
// editing screen, the level-up reward window (collect, or double with a video),
// the buy-with-coins dialog, the short messages for too few coins and for no
// video, and the locks of the menus' entries (the customer cards and the gallery
// button are always usable). BuildProgression runs once the screens are built;
// it puts the progression and the lock fader on the game manager's object.
// Paths for scripts: @GameCanvas/LevelBar, @GameCanvas/Coins,
// @RewardUI/Card/Claim, @RewardUI/Card/Double, @CoinPurchaseUI/Shade/Panel/Yes
// and .../No, @Messages/NoCoinsMessage, @Messages/NoAdMessage.
#pragma once

#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/progression/IAPMenu.h"

namespace content {

// Above every salon screen (a photo's experience may level up on the photo
// screen), under the loading overlay and the cross-promotion.
inline constexpr int kRewardOrder = 60;
inline constexpr int kCoinPurchaseOrder = 61;
inline constexpr int kMessagesOrder = 62;

void BuildProgression(engine::Scene& scene, game::GameManager& manager);

// Makes `entry` a menu entry that may carry a price: its IAPMenu and
// ProgressionLock, and the lock badge ("lock", with the price) whose tap buys it.
// Returns the entry's IAPMenu for the caller to say what it stands for.
game::IAPMenu& AddLock(engine::SceneObject& entry);

}  // namespace content
