/*
 * Owns the player's coins, experience, level and waiting rewards. Awake loads both tables, Start
 * restores the saved values, and each Update brings them into range, reports changes, draws the
 * bar and raises the level when its threshold is reached. A level-up only adds to pendingRewards;
 * UnlockProcess pays it, called also by Callback after a rewarded ad. A purchase runs from
 * itemToBuy through PurchaseItem and HandOut to CancelPurchaseItem. Level-ups, claims and
 * purchases each end by having the GameManager save.
 */
#include "game/progression/ProgressionSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/Application.h"
#include "engine/Check.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/accessories/Accessory.h"
#include "game/accessories/ClothingMenu.h"
#include "game/accessories/ItemDragInstance.h"
#include "game/core/GameManager.h"
#include "game/photo/PhotoBGSelector.h"
#include "game/progression/IAPMenu.h"
#include "game/progression/ProgressionLock.h"
#include "game/progression/rewardUI.h"
#include "game/services/GameInterface.h"

namespace game {

namespace {

// An empty handle counts as hidden.
bool Shown(const engine::Handle<engine::SceneObject>& object) { return object && object->ActiveSelf(); }

// The text is assigned only when it differs, since ShowProgress calls this every frame.
void SetText(const engine::Handle<engine::SceneObject>& owner, const std::string& text) {
    if (auto* label = owner ? owner->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        label && label->text != text)
        label->text = text;
}

// Compares objects, not names, so two entries of the same item are both kept in a list.
bool Contains(const std::vector<engine::Handle<engine::SceneObject>>& list, const engine::SceneObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const auto& entry) { return entry.Get() == object; });
}

}  // namespace

ProgressionSystem* ProgressionSystem::Of(const GameManager* manager) {
    return manager ? manager->GetComponent<ProgressionSystem>() : nullptr;
}

ProgressionSystem* ProgressionSystem::Find() { return Of(GameManager::Instance()); }

void ProgressionSystem::AddXP(float amount) {
    // NaN would pass the test for a negative amount and then stay in the sum for good, so it needs
    // the isfinite test.
    if (!std::isfinite(amount) || amount < 0) {
        engine::Log::Warning("Progression: {} experience is not earned; experience only grows", amount);
        return;
    }
    currentXp = std::min(currentXp + amount, kMaxXp);
}

void ProgressionSystem::AddCoins(std::int32_t amount) {
    if (amount < 0) {
        engine::Log::Warning("Progression: {} coins are not earned; coins are spent only by a purchase", amount);
        return;
    }
    // Added in 64 bits, because a 32-bit sum could overflow before the cap is applied.
    playerCoin =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{playerCoin} + amount, std::int64_t{kMaxCoins}));
}

void ProgressionSystem::Awake() {
    const engine::Resources& resources = GetApp().GetResources();
    // Loaded here because SetupLeveling, which runs from Start, already reads the level table.
    levels = CsvLevelStructure::Load(resources);
    items = CsvItemsObject::Load(resources);
}

void ProgressionSystem::Start() {
    // The ad may answer after this component is gone.
    hdlr = [self = engine::Handle<ProgressionSystem>(this)](bool success) {
        if (self) self->Callback(success);
    };
    Restore(GetApp().Prefs());
    // Follows Restore, since the thresholds depend on the restored level.
    SetupLeveling();
}

void ProgressionSystem::Restore(const engine::Preferences& prefs) {
    for (const auto& entry : purchasableItems) {
        if (!entry) continue;
        // Only a stored 1 counts as bought; a key that was never written reads as 0.
        const bool bought = prefs.GetInt(kItemKeyPrefix + entry->name, 0) == 1;
        if (auto* lock = entry->GetComponent<ProgressionLock>()) lock->itemPurchased = bought;
        engine::Log::Info("{} purchased?: {}", entry->name, bought ? "True" : "False");
    }
    playerLevel = prefs.GetInt(kLevelKey, 0);
    playerCoin = prefs.GetInt(kCoinsKey, 0);
    currentXp = prefs.GetFloat(kXpKey, 0);
    // Never more than the levels there are: a damaged value must not rain coins.
    pendingRewards = std::clamp(prefs.GetInt(kPendingRewardsKey, 0), 0, std::max(playerLevel, 0));
    if (playerLevel < 0) {
        engine::Log::Warning("Progression: the saved level {} is below the first; starting at the first", playerLevel);
        playerLevel = 0;
    }
    KeepInRange();
    // Loading is no earning.
    prevCoin = playerCoin;
    prevXp = currentXp;
}

void ProgressionSystem::AddPurchasable(engine::SceneObject& entry) {
    // ProgressionLock calls this every frame while its entry is locked, so a known entry has to
    // end here.
    if (Contains(purchasableItems, &entry)) return;
    purchasableItems.emplace_back(&entry);
    // An entry that joins after the start still finds what was bought in earlier runs.
    if (auto* lock = entry.GetComponent<ProgressionLock>(); lock && !lock->itemPurchased)
        lock->itemPurchased = GetApp().Prefs().GetInt(kItemKeyPrefix + entry.name, 0) == 1;
}

void ProgressionSystem::AddPurchased(engine::SceneObject& entry) {
    if (!Contains(purchasedItems, &entry)) purchasedItems.emplace_back(&entry);
}

void ProgressionSystem::KeepInRange() {
    if (playerCoin < 0 || playerCoin > kMaxCoins) {
        engine::Log::Warning("Progression: {} coins are out of range; kept within 0..{}", playerCoin, kMaxCoins);
        playerCoin = std::clamp(playerCoin, 0, kMaxCoins);
    }
    if (!std::isfinite(currentXp) || currentXp < 0 || currentXp > kMaxXp) {
        engine::Log::Warning("Progression: {} experience is out of range; kept within 0..{}", currentXp, kMaxXp);
        // NaN and both infinities become 0, not the cap; a finite value goes to the nearer end of
        // the range.
        currentXp = std::isfinite(currentXp) ? std::clamp(currentXp, 0.0f, kMaxXp) : 0.0f;
    }
}

// The highest level that can be reached, counted from 0: ten usable levels give 9, unless maxLevel
// is lower. An empty table gives 0 - 1 = -1, and callers read a negative cap as having no table.
std::int32_t ProgressionSystem::LevelCap() const { return std::min(maxLevel, levels.UsableLevels() - 1); }

void ProgressionSystem::SetupLeveling() {
    // A level spans from the threshold of the level before it to its own: with level 0 ending at
    // 120 and level 1 at 300, level 1 gets 120 and 300. The first result must be copied before the
    // second ReadCSV overwrites XpNeeded. A failed lookup leaves the former threshold in place.
    if (playerLevel > 0 && levels.ReadCSV(std::to_string(playerLevel - 1)))
        previousLevelXp = static_cast<float>(levels.XpNeeded);
    else if (playerLevel <= 0)
        previousLevelXp = 0;
    if (levels.ReadCSV(std::to_string(playerLevel))) xpNeededToLevelUp = static_cast<float>(levels.XpNeeded);
}

void ProgressionSystem::Update() {
    KeepInRange();
    // Compared with the last Update's value, so several changes within one frame make a single
    // event.
    if (playerCoin != prevCoin) {
        const std::int32_t earned = playerCoin - prevCoin;
        if (auto* facade = GameInterface::Instance()) facade->CustomAnalyticsLogEvent("coinearned", "coins", earned);
        engine::Log::Info("Coin earned: {}", earned);
        prevCoin = playerCoin;
    }
    // True just for the Update that first sees a new experience value; ShowProgress turns it into
    // the glow, so it is set before the bar is drawn.
    xpFilling = currentXp != prevXp;
    if (xpFilling) engine::Log::Info("xpFilling");
    prevXp = currentXp;

    const GameManager* manager = GameManager::Instance();
    if (manager && Shown(manager->mainUI)) {
        photoXpExhausted = false;
        bgXpExhausted = false;
    }

    const std::int32_t cap = LevelCap();
    // A level above the cap is pulled down to it: a saved 12 with a cap of 9 becomes 9. The
    // thresholds are read again at once because the lines below use them.
    if (!reachedMaxLevel && cap >= 0 && playerLevel >= cap) {
        playerLevel = cap;
        reachedMaxLevel = true;
        SetupLeveling();
    }
    if (reachedMaxLevel) {
        // Held one below the threshold so that the full bar never counts as another level-up.
        // prevXp follows, so this adjustment is not taken for new experience in the next frame.
        currentXp = xpNeededToLevelUp - 1;
        prevXp = currentXp;
        ShowProgress(1);
    } else if (cap < 0) {
        // Without a table the level stays where it is; the experience is still kept.
        ShowProgress(0);
    } else {
        // The share of the current level: between thresholds 120 and 300, an experience of 165
        // gives 45 / 180 = 0.25.
        ShowProgress((currentXp - previousLevelXp) / (xpNeededToLevelUp - previousLevelXp));
    }
    // Raises at most one level per Update. Experience that jumps over several thresholds is worked
    // off over the following frames, with one reward for each level.
    CheckLevelUp();

    // Waits for the mouse button to be released, so the window does not come up under a press.
    // While rewards remain, it opens again after each claim.
    if (!Shown(rewardWindow) && pendingRewards > 0 && !GetApp().input.GetMouseButton(0)) RewardWindowActivate(true);
}

void ProgressionSystem::ShowProgress(float fill) {
    auto* bar = progressionBar ? progressionBar->GetComponent<engine::ui::Image>() : nullptr;
    if (bar) bar->SetFillAmount(std::isfinite(fill) ? fill : 0.0f);
    if (progressionFx) {
        // With a bar present the slider takes the value read back from it, so the two stay
        // together.
        if (auto* slider = progressionFx->GetComponent<engine::ui::Slider>())
            slider->SetValue(bar ? bar->FillAmount() : fill);
        const bool glow = xpFilling && !reachedMaxLevel;
        if (auto* animator = progressionFx->GetComponentInChildren<engine::Animator>(true);
            animator && animator->GetBool("glow") != glow)
            animator->SetBool("glow", glow);
    }
    SetText(coinUI, std::to_string(playerCoin));
    // Levels count from 0 inside and from 1 on screen, so level 0 is shown as 1.
    SetText(progressionBar, std::to_string(playerLevel + 1));
}

void ProgressionSystem::CheckLevelUp() {
    // Reaching the threshold exactly is enough: 120 of 120 raises the level.
    if (reachedMaxLevel || LevelCap() < 0 || currentXp < xpNeededToLevelUp) return;
    engine::Log::Info("currentXP > xpNeeded");
    doubleCoin = false;
    if (const GameManager* manager = GameManager::Instance()) PlayOnManager(manager->unlockSound);
    playerLevel += 1;
    rewardAfterTap = true;
    // Counted, not paid. WriteTo stores the number, so a reward left unclaimed is still waiting in
    // the next run.
    pendingRewards += 1;
    if (auto* facade = GameInterface::Instance())
        facade->CustomAnalyticsLogEvent("playerlevelup", "Level", playerLevel);
    SetupLeveling();
    // Comes last so that the raised level and its waiting reward are saved together.
    if (auto* manager = GameManager::Instance()) manager->SaveEverything();
}

void ProgressionSystem::RewardWindowActivate(bool isActive) {
    if (rewardWindow) {
        if (rewardWindow->ActiveSelf() != isActive) rewardWindow->SetActive(isActive);
        if (auto* variants = rewardWindow->GetComponent<rewardUI>()) variants->SetUI(false);
    }
    rewardAfterTap = false;
}

void ProgressionSystem::UnlockProcess() {
    // Each waiting reward pays once; a claim with none left only closes the window.
    if (pendingRewards <= 0) {
        engine::Log::Info("Progression: no level-up reward is waiting");
        RewardWindowActivate(false);
        return;
    }
    // Copied because the flag is cleared before the interstitial is decided further down.
    const bool doubled = doubleCoin;
    // A rewardCoinAmount of 50 pays 50 on a plain claim and 100 on a doubled one.
    AddCoins(rewardCoinAmount * (doubled ? 2 : 1));
    pendingRewards -= 1;
    // The doubling was for this reward only; an ad still on its way pays nothing more.
    doubleCoin = false;
    coinMultiplying = false;
    if (Shown(rewardWindow)) RewardWindowActivate(false);
    // Only a plain claim is followed by an interstitial; a doubled one has already cost the player
    // a rewarded ad.
    if (!doubled)
        if (auto* facade = GameInterface::Instance()) facade->ShowInterstitial("claimedReward");
    if (auto* manager = GameManager::Instance()) manager->SaveEverything();
}

void ProgressionSystem::CoinMultiplier() {
    // One ad at a time, and none when there is no reward to double.
    if (coinMultiplying || pendingRewards <= 0) return;
    auto* facade = GameInterface::Instance();
    if (!facade || !facade->IsRewardedVideoAvailable(false)) {
        if (const GameManager* manager = GameManager::Instance()) PlayMessage(manager->noAdMessage);
        return;
    }
    // Set before the ad is requested, because Callback ignores a success while this is false; an
    // answer given within the call counts too.
    coinMultiplying = true;
    facade->CustomAnalyticsLogEvent("AdStarted", "itemID", "doublecoinreward");
    if (const GameManager* manager = GameManager::Instance()) PlayOnManager(manager->doubleCoinSound);
    facade->ShowRewardedAd("coinReward", hdlr, false);
}

void ProgressionSystem::Callback(bool success) {
    if (!success) {
        engine::Log::Info("Failed to multiply coin/Unlock character");
        // The plain claim and another try stay open.
        coinMultiplying = false;
        return;
    }
    // A plain claim clears this flag in UnlockProcess, so a success that comes after it ends here.
    if (!coinMultiplying) return;
    // Has to be set before UnlockProcess, which reads it to choose the amount and then clears it.
    doubleCoin = true;
    if (auto* facade = GameInterface::Instance())
        facade->CustomAnalyticsLogEvent("double_coin_reward_earned", "coins", rewardCoinAmount);
    coinMultiplying = false;
    UnlockProcess();
}

void ProgressionSystem::PurchaseItem() {
    engine::SceneObject* item = itemToBuy.Get();
    // With no entry chosen, or one that is gone, nothing is charged.
    if (!item) return;
    auto* lock = item->GetComponent<ProgressionLock>();
    if (!SALON_CHECK(lock)) return CancelPurchaseItem();
    const std::int32_t price = lock->itemPrice;
    // Keeps an entry from being paid for twice, for example when its item was bought through
    // another menu while the dialog was open.
    if (lock->itemPurchased || price <= 0) {
        engine::Log::Info("Progression: {} is not for sale (already bought, or free)", item->name);
        return CancelPurchaseItem();
    }
    // Unlike the refusals above, this leaves the dialog open and the item chosen.
    if (playerCoin < price) {
        engine::Log::Info("failed to make purchase, not enough coins: {}", price);
        return;
    }
    // The comparison above guarantees that the coins do not fall below zero.
    playerCoin -= price;
    auto* menu = item->GetComponent<IAPMenu>();
    engine::Log::Info("Progression: bought item {} of its menu", menu ? menu->itemMenuID : -1);
    GameManager* manager = GameManager::Instance();
    if (menu) HandOut(*item, *menu, manager);
    // Settle reads this flag on its next run and unlocks the entry, and WriteTo saves it, so it is
    // set before SaveEverything below.
    lock->itemPurchased = true;
    AddPurchased(*item);

    if (manager) PlayOnManager(manager->doubleCoinSound);
    if (auto* facade = GameInterface::Instance()) facade->BuyItem(price, item->name);
    // Empties itemToBuy, so a second press on the buy button finds nothing to charge for.
    CancelPurchaseItem();
    // Kept at once: a game closed right after buying must not lose the item.
    if (manager) manager->SaveEverything();
}

void ProgressionSystem::HandOut(engine::SceneObject& item, IAPMenu& menu, GameManager* manager) {
    if (const auto* entry = item.GetComponent<ItemDragInstance>(); entry && entry->unlocksThisPrefab) {
        // The flag sits on the catalogue item, so other menu entries for the same item pick it up
        // when they settle.
        entry->unlocksThisPrefab->isUnlockedByCoins = true;
        // The pile the menu was opened for offers the new item at once, popping in.
        if (auto* pile = entry->accessoryObject ? entry->accessoryObject->GetComponent<Accessory>() : nullptr) {
            pile->Offer(entry->unlocksThisPrefab);
            pile->GetTransform().SetLocalScale({0, 0, 0});
            pile->scaleAnim = true;
        }
    }
    if (menu.unlocksThisPhotobackground) {
        // Raised now rather than at the next Settle, so the background is already unlocked when it
        // is selected below.
        menu.isUnlocked = true;
        if (auto* selector = manager && manager->game ? manager->game->GetComponent<PhotoBGSelector>() : nullptr)
            selector->SelectPhotoBG(menu.itemMenuID);
    }
    if (auto* clothing = manager && manager->game ? manager->game->GetComponent<ClothingMenu>() : nullptr)
        clothing->CloseClothingMenu();
}

// Ends finished and refused purchases alike; without an open dialog it just forgets the item.
void ProgressionSystem::CancelPurchaseItem() {
    itemToBuy.Reset();
    if (const GameManager* manager = GameManager::Instance(); manager && Shown(manager->coinPurchaseUI))
        manager->coinPurchaseUI->SetActive(false);
}

void ProgressionSystem::WriteTo(engine::Preferences& prefs) const {
    // An item listed in two menus has one key: bought through either entry is bought.
    std::map<std::string, bool> bought;
    for (const auto& entry : purchasableItems) {
        // An entry that is gone writes nothing, so its stored flag stays unless another entry has
        // the same name.
        if (!entry) continue;
        const auto* lock = entry->GetComponent<ProgressionLock>();
        // A name seen for the first time starts as false, and a true is never taken back: entries
        // with false, true, false store 1.
        bought[entry->name] = bought[entry->name] || (lock && lock->itemPurchased);
    }
    for (const auto& [name, isBought] : bought) prefs.SetInt(kItemKeyPrefix + name, isBought ? 1 : 0);
    prefs.SetInt(kLevelKey, playerLevel);
    prefs.SetFloat(kXpKey, currentXp);
    prefs.SetInt(kCoinsKey, playerCoin);
    prefs.SetInt(kPendingRewardsKey, pendingRewards);
}

void ProgressionSystem::PlayOnManager(const engine::AudioClipRef& clip) const {
    const GameManager* manager = GameManager::Instance();
    auto* source = manager ? manager->GetComponent<engine::AudioSource>() : nullptr;
    if (source && clip) source->PlayOneShot(clip);
}

void ProgressionSystem::PlayMessage(const engine::Handle<engine::SceneObject>& message) {
    if (!message) return;
    // Shown first, so that the trigger reaches an animator on an active object.
    if (!message->ActiveSelf()) message->SetActive(true);
    if (auto* animator = message->GetComponent<engine::Animator>()) animator->SetTrigger("noAd");
}

}  // namespace game
