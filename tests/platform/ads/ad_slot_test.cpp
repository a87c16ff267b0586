// A stand-in ad format's life on the scene clock: loads answered after the
// latency with an ad, no fill or a failure; shows refused without an ad or
// over another card; and how a shown card ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "platform/ads/AdSlot.h"
#include "support/TestScene.h"

namespace {

using platform::ads::AdCard;
using platform::ads::AdFailure;
using platform::ads::AdKind;
using platform::ads::AdNetworkSettings;
using platform::ads::AdSlot;
using Event = AdSlot::Event;

// The slot is built from `t.scene` and `settings`, so both must be declared before it. `settings`
// stays open to the tests because the slot goes on reading it: a failure set after the load still
// decides how the show ends.
struct Harness {
    testsupport::TestScene t;
    AdNetworkSettings settings;
    AdSlot slot;
    std::vector<Event> events;

    explicit Harness(AdNetworkSettings s, AdKind kind = AdKind::Rewarded)
        : settings(s), slot(t.scene, settings, AdCard::Options{kind, "test"}) {}

    // Steps the scene and the slot together for `seconds`.
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame. Without it a quotient just under a whole
        // number, say 5.9999 for 0.1 s, would be cut to 5 and lose a frame.
        int frames = static_cast<int>(seconds / testsupport::TestScene::kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            t.Step();
            slot.Step(testsupport::TestScene::kFrame, events);
        }
    }
};

// One network's behaviour and the single event that a load must then give.
struct LoadCase {
    const char* name;
    float fillRate;
    float latency;
    AdFailure failure;
    Event answer;
};

class AdSlotLoad : public testing::TestWithParam<LoadCase> {};

// Checks both sides of the latency. For 0.5 s the first run stops at 0.45 s, where nothing may
// have been reported, and the second ends at 0.55 s, where exactly one answer must be there.
TEST_P(AdSlotLoad, AnswersAfterItsLatency) {
    const LoadCase& c = GetParam();
    Harness h({c.fillRate, c.latency, c.failure});
    h.slot.Load();
    h.Run(c.latency - 0.05f);
    EXPECT_TRUE(h.events.empty());
    EXPECT_TRUE(h.slot.IsLoading());
    h.Run(0.1f);
    ASSERT_EQ(h.events.size(), 1u);
    EXPECT_EQ(h.events[0], c.answer);
    // Only a Loaded answer leaves an ad to show; after NoFill or LoadFailed the slot is not ready.
    EXPECT_EQ(h.slot.IsReady(), c.answer == Event::Loaded);
}

// "Failing" has a fill rate of 1, so its answer can only come from the failure setting and not
// from an unlucky draw.
INSTANTIATE_TEST_SUITE_P(Networks, AdSlotLoad,
                         testing::Values(LoadCase{"Full", 1, 0.5f, AdFailure::None, Event::Loaded},
                                         LoadCase{"Empty", 0, 0.5f, AdFailure::None, Event::NoFill},
                                         LoadCase{"Slow", 1, 8, AdFailure::None, Event::Loaded},
                                         LoadCase{"Failing", 1, 0.5f, AdFailure::Load, Event::LoadFailed}),
                         [](const auto& info) { return std::string(info.param.name); });

// With 200 loads at one half, about 100 are expected each way with a standard deviation near 7, so
// the bound of 60 lies more than five deviations out and still catches a rate stuck on one side.
TEST(AdSlot, HalfFillAnswersBothWaysOverManyLoads) {
    Harness h({0.5f, 0.1f});
    int loaded = 0, empty = 0;
    for (int i = 0; i < 200; ++i) {
        h.events.clear();
        h.slot.Load();
        h.Run(0.15f);
        if (h.slot.IsReady()) {
            ++loaded;
            h.slot.Show();
            h.slot.Card()->GetObject().SetActive(false);
            h.t.scene.Destroy(h.slot.Card()->GetObject());
            // A few frames with the card gone let the slot end this show before the next Load.
            h.Run(0.05f);
        } else {
            ++empty;
        }
    }
    EXPECT_GT(loaded, 60);
    EXPECT_GT(empty, 60);
}

// Fill draws and house ads come from the scene's seeded source: a seed replays them.
TEST(AdSlot, SameSeedSameAnswersAndCards) {
    // Writes a run down as text: the headline of each card shown, then a bar per load, so a load
    // without an ad leaves only the bar. Eight frames outlast the 0.1 s latency.
    auto session = [](std::uint32_t seed) {
        testsupport::TestScene t(seed);
        AdNetworkSettings settings{0.5f, 0.1f};
        AdSlot slot(t.scene, settings, {AdKind::Interstitial, "test"});
        std::vector<Event> events;
        std::string record;
        for (int i = 0; i < 40; ++i) {
            slot.Load();
            for (int f = 0; f < 8; ++f) {
                t.Step();
                slot.Step(testsupport::TestScene::kFrame, events);
            }
            if (slot.Show()) {
                slot.Step(0, events);
                record += t.scene.Find("AdCard/Panel/Headline")->GetComponent<engine::ui::Text>()->text;
                t.scene.Destroy(slot.Card()->GetObject());
                t.Step();
                // The card is gone after the scene's step; a slot step of zero seconds lets the
                // slot take note without moving its clock.
                slot.Step(0, events);
            }
            record += '|';
        }
        return record;
    };
    EXPECT_EQ(session(7), session(7));
    // A source that ignored its seed would pass the check above, so another seed has to give
    // another record.
    EXPECT_NE(session(7), session(8));
}

// The first refusal is for want of an ad, the second because a card opened outside the slot is up
// in the same scene. A refused show does not use up the loaded ad.
TEST(AdSlot, ShowNeedsAnAdAndNoOtherCard) {
    Harness h({1, 0.1f});
    EXPECT_FALSE(h.slot.Show());
    h.slot.Load();
    h.Run(0.2f);
    AdCard::Open(h.t.scene, {AdKind::Interstitial, "other"});
    EXPECT_FALSE(h.slot.Show());
    EXPECT_TRUE(h.slot.IsReady());
}

struct ShowCase {
    const char* name;
    AdFailure failure;
    float closeAt;  // seconds after showing the close button is pressed; negative: never
    std::vector<Event> expected;
};

class AdSlotShow : public testing::TestWithParam<ShowCase> {};

TEST_P(AdSlotShow, ReportsHowTheCardEnded) {
    const ShowCase& c = GetParam();
    AdNetworkSettings s{1, 0.1f, AdFailure::None, 2, 4};
    Harness h(s);
    h.slot.Load();
    h.Run(0.2f);
    // Set only after the load, so that the ad is there and the failure strikes the show. Clearing
    // the events drops Loaded, which leaves just what the show reports.
    h.settings.failure = c.failure;
    h.events.clear();
    ASSERT_TRUE(h.slot.Show());
    if (c.closeAt >= 0) {
        h.Run(c.closeAt);
        // The card may already have ended by itself, and then there is nothing to close.
        if (AdCard* card = h.slot.Card()) card->Close();
    }
    // Long enough for a card nobody closes to reach its end, and for a stray second ending to turn
    // up in the events.
    h.Run(8);
    EXPECT_EQ(h.events, c.expected);
    EXPECT_FALSE(AdCard::IsAnyOpen(h.t.scene));
    EXPECT_FALSE(h.slot.IsShowing());
}

// Payment falls between the two closing times: closing at 2.5 s gives no Rewarded, closing at 5 s
// does. In "FailsToShow" Show() still returns true, and the failure comes as an event without an
// Opened before it.
INSTANTIATE_TEST_SUITE_P(
    Ends, AdSlotShow,
    testing::Values(ShowCase{"WatchedThenClosed", AdFailure::None, 5, {Event::Opened, Event::Rewarded, Event::Closed}},
                    ShowCase{"ClosedEarly", AdFailure::None, 2.5f, {Event::Opened, Event::Closed}},
                    ShowCase{"FailsToShow", AdFailure::Show, -1, {Event::ShowFailed}},
                    ShowCase{"BreaksOffMidShow", AdFailure::MidShow, -1, {Event::Opened, Event::ShowFailed}}),
    [](const auto& info) { return std::string(info.param.name); });

// A card destroyed by someone else: a rewarded one cut off before it paid
// failed to show; after it paid it counts as closed.
TEST(AdSlot, CardDestroyedElsewhereEndsTheShow) {
    // One time on each side of the payment at 4 s.
    for (float destroyAt : {1.0f, 4.5f}) {
        Harness h({1, 0.1f, AdFailure::None, 2, 4});
        h.slot.Load();
        h.Run(0.2f);
        h.events.clear();
        ASSERT_TRUE(h.slot.Show());
        h.Run(destroyAt);
        h.t.scene.Destroy(h.slot.Card()->GetObject());
        h.Run(0.1f);
        std::vector<Event> expected = destroyAt < 4 ? std::vector{Event::Opened, Event::ShowFailed}
                                                    : std::vector{Event::Opened, Event::Rewarded, Event::Closed};
        EXPECT_EQ(h.events, expected) << destroyAt;
    }
}

}  // namespace
