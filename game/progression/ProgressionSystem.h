// ProgressionSystem: the player's experience, level and coins, on the game
// manager's own object (reach it with ProgressionSystem::Of or Find). Tools,
// accessories and photos earn through AddXP and AddCoins; each frame the system
// reports coins earned or spent, fills the level bar and the coin counter, and
// raises the level once per threshold of the level table. A level-up pays
// rewardCoinAmount coins when the child claims it in the reward window (twice
// that once, after a rewarded ad). It also carries out a purchase with coins that
// the coin dialog confirms (IAPMenu opens it).
// Rules a caller can rely on: coins stay within 0..kMaxCoins and experience
// within 0..kMaxXp whoever changes them; every level-up pays exactly one reward;
// a rewarded ad doubles one reward at most; a purchase is paid once and written
// to the preference store at once. The preference keys are written only by
// GameManager::SaveEverything (through WriteTo) and read here when it starts.
// Each tool also mirrors its per-customer progress into its field here; nothing
// reads the mirrors back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "game/progression/CsvItemsObject.h"
#include "game/progression/CsvLevelStructure.h"

namespace game {

class GameManager;
class IAPMenu;

class ProgressionSystem : public engine::Component {
public:
    static constexpr const char* kLevelKey = "playerLevel";
    static constexpr const char* kXpKey = "playerXP";
    static constexpr const char* kCoinsKey = "coins";
    // Followed by the scene object name of a purchasable item.
    static constexpr const char* kItemKeyPrefix = "itemName";
    // Level-up rewards earned but not collected yet: a game closed before the
    // collect offers them again on the next start.
    static constexpr const char* kPendingRewardsKey = "pendingLevelRewards";
    // More than a child can earn, few enough for the counter.
    static constexpr std::int32_t kMaxCoins = 9'999'999;
    static constexpr float kMaxXp = 1e7f;
    // What each level-up pays, before doubling.
    static constexpr std::int32_t kRewardCoins = 25;

    // The level bar (a filled Image with the level's Text under it), its glow
    // (a Slider mirroring the fill, an Animator with the bool "glow" under it),
    // the coin counter (its Text under it), the level-up reward window (rewardUI).
    engine::Handle<engine::SceneObject> progressionBar;
    engine::Handle<engine::SceneObject> progressionFx;
    engine::Handle<engine::SceneObject> coinUI;
    engine::Handle<engine::SceneObject> rewardWindow;

    // Experience changed in this frame.
    bool xpFilling = false;
    // 0-based; shown as playerLevel + 1.
    std::int32_t playerLevel = 0;
    std::int32_t playerCoin = 0;
    std::int32_t rewardCoinAmount = kRewardCoins;
    // The reward being claimed is doubled (the rewarded ad paid).
    bool doubleCoin = false;
    // Every point of experience ever earned; never reset.
    float currentXp = 0;
    // Total experience at which the current level ends, and the previous one ended (0 on level 0).
    float xpNeededToLevelUp = 0;
    float previousLevelXp = 0;

    // The entries sold for coins (each with a ProgressionLock); their bought flags are kept.
    std::vector<engine::Handle<engine::SceneObject>> purchasableItems;
    std::vector<engine::Handle<engine::SceneObject>> purchasedItems;
    // The entry whose purchase waits for the coin dialog's answer, or none.
    engine::Handle<engine::SceneObject> itemToBuy;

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

    // The photo's and the photo background's experience of this salon visit was
    // paid; both start again whenever the main menu shows.
    bool photoXpExhausted = false;
    bool bgXpExhausted = false;
    bool reachedMaxLevel = false;
    // A level-up waits for the reward window to open.
    bool rewardAfterTap = false;
    // Level-ups whose coins are not yet claimed.
    std::int32_t pendingRewards = 0;
    std::int32_t maxLevel = 7;
    float prevXp = 0;
    std::int32_t prevCoin = 0;
    // A rewarded ad that doubles the reward is on screen.
    bool coinMultiplying = false;
    // Accessory names that already paid their experience in this run.
    std::vector<std::string> xpEarnedItems;

    // Read from the assets when the component wakes; a test may replace them before it starts.
    CsvLevelStructure levels;
    CsvItemsObject items;

    // Non-finite or negative amounts are ignored (logged); the totals saturate.
    void AddXP(float amount);
    void AddCoins(std::int32_t amount);

    void Awake() override;
    void Start() override;
    void Update() override;

    void RewardWindowActivate(bool isActive);
    // The reward window's claim: pays one waiting level-up's coins (doubled once
    // after the rewarded ad) and closes the window.
    void UnlockProcess();
    // The reward window's double-coin button: starts the rewarded ad.
    void CoinMultiplier();
    // The rewarded ad's answer.
    void Callback(bool success);
    // The thresholds of the current level from the level table.
    void SetupLeveling();
    // The coin dialog's confirm: buys itemToBuy if the coins reach its price.
    void PurchaseItem();
    void CancelPurchaseItem();

    // Puts an entry up for sale (once), with its bought flag as the preference store has it.
    void AddPurchasable(engine::SceneObject& entry);
    // Lists an entry among the bought ones (once).
    void AddPurchased(engine::SceneObject& entry);
    // Shows a message (not enough coins, no video) by the trigger "noAd" of its Animator.
    static void PlayMessage(const engine::Handle<engine::SceneObject>& message);

    // The highest level the table lets the player reach (maxLevel, or lower for a
    // short table); -1 when the table has no usable level.
    std::int32_t LevelCap() const;
    // The level, experience, coins and bought flags under their preference keys.
    void WriteTo(engine::Preferences& prefs) const;

    // The one beside the scene's game manager; nullptr without either.
    static ProgressionSystem* Of(const GameManager* manager);
    static ProgressionSystem* Find();

private:
    void Restore(const engine::Preferences& prefs);
    // Puts whatever another part wrote into playerCoin or currentXp back in range.
    void KeepInRange();
    void ShowProgress(float fill);
    void CheckLevelUp();
    void PlayOnManager(const engine::AudioClipRef& clip) const;
    // What a bought entry opens: an accessory picker's item into its pile, a
    // photo background chosen at once; the accessory menus close.
    void HandOut(engine::SceneObject& item, IAPMenu& menu, GameManager* manager);

    std::function<void(bool)> hdlr;
};

}  // namespace game
