// The stand-in's full-screen card: when its close button appears, when a
// rewarded card pays, and that a headless script can close it by its path.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenCenter.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdCard.h"
#include "platform/ads/HouseAd.h"
#include "support/TestScene.h"

namespace {

using platform::ads::AdCard;
using platform::ads::AdKind;

// Opens cards straight on a test scene and steps its clock, with no ad network in between. Timing
// is checked from both sides: a table of cards watched frame by frame, and single cards looked at
// shortly before and after a limit. The remaining tests find the card's parts by their scene
// paths, so renaming an object such as "AdCard/Close" or "AdCard/Panel/Countdown" breaks them.
struct CardTiming {
    const char* name;
    AdKind kind;
    float closeAfter;
    float rewardAfter;
    bool closeOnlyAfterReward;
    float expectCloseAt;   // seconds until the close button shows
    float expectRewardAt;  // seconds until it pays; negative: never
};

class AdCardTiming : public testing::TestWithParam<CardTiming> {};

TEST_P(AdCardTiming, CloseButtonAndRewardAppearOnTheSceneClock) {
    const CardTiming& c = GetParam();
    testsupport::TestScene t;
    AdCard& card = AdCard::Open(t.scene, {c.kind, "test", c.closeAfter, c.rewardAfter, c.closeOnlyAfterReward});
    engine::Handle<AdCard> handle = &card;
    float closeSeenAt = -1, rewardSeenAt = -1;
    // The 600 frames must run past the latest time in the table, 5 seconds, and go on long enough
    // to catch a reward that should never come.
    for (int frame = 1; frame <= 60 * 10; ++frame) {
        t.Step();
        // Frames count from 1 because a step has already passed, and multiplying avoids the
        // rounding error that repeated adding would build up.
        float now = frame * testsupport::TestScene::kFrame;
        // Keeps only the first sighting. A button that never shows leaves -1, which fails the
        // check after the loop.
        if (closeSeenAt < 0 && handle->CloseButtonShown()) closeSeenAt = now;
        if (rewardSeenAt < 0 && handle->RewardEarned()) rewardSeenAt = now;
    }
    // An event between two frames is seen only at the later one, so the margin is one frame plus
    // half a frame for rounding.
    EXPECT_NEAR(closeSeenAt, c.expectCloseAt, 1.5f * testsupport::TestScene::kFrame);
    if (c.expectRewardAt < 0)
        EXPECT_LT(rewardSeenAt, 0);
    else
        EXPECT_NEAR(rewardSeenAt, c.expectRewardAt, 1.5f * testsupport::TestScene::kFrame);
}

// The interstitial has a reward time of 5 but must never pay, as its kind decides that. The card
// that is not skippable asks for its button at 2 seconds, but closeOnlyAfterReward holds it back
// until the reward at 5. The last card shows that a reward may also come before the button.
INSTANTIATE_TEST_SUITE_P(Cards, AdCardTiming,
                         testing::Values(CardTiming{"Interstitial", AdKind::Interstitial, 3, 5, false, 3, -1},
                                         CardTiming{"RewardedClosableEarly", AdKind::Rewarded, 2, 5, false, 2, 5},
                                         CardTiming{"RewardedNotSkippable", AdKind::Rewarded, 2, 5, true, 5, 5},
                                         CardTiming{"RewardedPaysBeforeClose", AdKind::Rewarded, 4, 1, false, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdCard, CannotBeClosedBeforeItsButtonShows) {
    testsupport::TestScene t;
    AdCard& card = AdCard::Open(t.scene, {AdKind::Interstitial, "test", 3, 5});
    t.StepSeconds(1);
    // One second in, with the button due at 3, the call must have no effect.
    card.Close();
    EXPECT_FALSE(card.IsClosed());
    EXPECT_TRUE(AdCard::IsAnyOpen(t.scene));
    // Brings the clock to 3.1 seconds, just past the button's time.
    t.StepSeconds(2.1f);
    card.Close();
    EXPECT_TRUE(card.IsClosed());
    EXPECT_FALSE(AdCard::IsAnyOpen(t.scene));
}

TEST(AdCard, BreaksOffHalfWayToItsCloseButton) {
    testsupport::TestScene t;
    // The last value makes the card break off. Half of the 3 seconds is 1.5, so it must still run
    // at 1.4 and have stopped at 1.6, well before the reward at 5.
    AdCard& card = AdCard::Open(t.scene, {AdKind::Rewarded, "test", 3, 5, false, true});
    t.StepSeconds(1.4f);
    EXPECT_FALSE(card.BrokeOff());
    t.StepSeconds(0.2f);
    EXPECT_TRUE(card.BrokeOff());
    EXPECT_FALSE(card.RewardEarned());
    EXPECT_FALSE(AdCard::IsAnyOpen(t.scene));
}

TEST(AdCard, RewardedCountdownTextCountsDown) {
    testsupport::TestScene t;
    AdCard::Open(t.scene, {AdKind::Rewarded, "test", 3, 5});
    auto* countdown = t.scene.Find("AdCard/Panel/Countdown");
    ASSERT_NE(countdown, nullptr);
    auto text = [&] { return countdown->GetComponent<engine::ui::Text>()->text; };
    t.Step();
    // The remaining time is rounded up: after one frame slightly less than 5 seconds are left, and
    // the text still says 5.
    EXPECT_EQ(text(), "Reward in 5");
    t.StepSeconds(2.5f);
    // Just under 2.5 seconds are left here, which rounds up to 3.
    EXPECT_EQ(text(), "Reward in 3");
    t.StepSeconds(3);
    EXPECT_EQ(text(), "Reward earned!");
}

TEST(AdCard, BackdropTakesTapsBesideThePanel) {
    testsupport::TestScene t;
    AdCard::Open(t.scene, {AdKind::Interstitial, "test", 3, 5});
    t.Step();
    auto hits = engine::ui::EventSystem::Of(t.scene).RaycastAll({5, 5});
    // Guards front(), which must not be called on an empty list.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->name, "Backdrop");
}

// A tap at the documented path, aimed as a headless script aims at a UI
// control, closes the card once its button shows; before that the path names
// no active object.
TEST(AdCard, TapAtItsCloseButtonPathClosesIt) {
    testsupport::TestScene t;
    AdCard& card = AdCard::Open(t.scene, {AdKind::Interstitial, "test", 3, 5});
    t.StepSeconds(1);
    EXPECT_EQ(t.scene.Find("AdCard/Close"), nullptr);
    t.StepSeconds(2.1f);
    engine::SceneObject* close = t.scene.Find("AdCard/Close");
    ASSERT_NE(close, nullptr);
    auto at = engine::ui::ScreenCenterOf(*close);
    ASSERT_TRUE(at);
    // The move is queued before the press so that the press lands on the button. A step between
    // press and release puts them in separate frames.
    t.app.input.QueueMouseMove(*at);
    t.app.input.QueueMouseButton(0, true);
    t.Step();
    t.app.input.QueueMouseButton(0, false);
    t.Step();
    EXPECT_TRUE(card.IsClosed());
}

// Every house ad names art the build paints, so no card shows a blank panel.
TEST(AdCard, EveryHouseAdHasItsArt) {
    testsupport::TestScene t;
    for (const platform::ads::HouseAd& ad : platform::ads::HouseAds()) {
        auto sprite = platform::ads::LoadHouseAdSprite(t.app.GetResources(), ad.sprite);
        // Fatal, since the next line reads the sprite's texture.
        ASSERT_NE(sprite, nullptr) << ad.sprite;
        EXPECT_GT(sprite->texture->Width(), 0) << ad.sprite;
    }
    // The close button's picture goes through the same loader, although no house ad names it.
    EXPECT_NE(platform::ads::LoadHouseAdSprite(t.app.GetResources(), "ui/close"), nullptr);
    EXPECT_FALSE(t.log.Contains(engine::Log::Level::Warning, "Ads:"));
}

TEST(AdCard, ShowsAHouseAdPictureAndHeadline) {
    testsupport::TestScene t;
    AdCard::Open(t.scene, {AdKind::Interstitial, "test", 3, 5});
    auto* picture = t.scene.Find("AdCard/Panel/Picture");
    auto* headline = t.scene.Find("AdCard/Panel/Headline");
    ASSERT_TRUE(picture && headline);
    EXPECT_NE(picture->GetComponent<engine::ui::Image>()->sprite, nullptr);
    std::string text = headline->GetComponent<engine::ui::Text>()->text;
    bool known = false;
    // The test does not fix which ad is shown, so any headline from the list will do.
    for (const platform::ads::HouseAd& ad : platform::ads::HouseAds()) known = known || text == ad.headline;
    EXPECT_TRUE(known) << text;
}

}  // namespace
