// The photo booth's backdrops: choosing one rolls it down behind the customer
// and into the next photo; one sold for coins waits until it is bought; the
// first choice of a visit pays one point of experience.
#include <gtest/gtest.h>

#include "content/photo/PhotoWorld.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/photo/PhotoBGSelector.h"
#include "game/progression/ProgressionSystem.h"

namespace {

// Adds the booth's parts to PhotoWorld: the selector comes from the game object, and the backdrop
// on show from the sprite behind the customer. Backdrop paths count from 1 while the selector's
// images and IsUnlocked count from 0, so Backdrop2 is images[1] and Backdrop6 is IsUnlocked(5).
struct BoothWorld : phototest::PhotoWorld {
    using PhotoWorld::PhotoWorld;
    game::PhotoBGSelector* Selector() const { return manager->game->GetComponent<game::PhotoBGSelector>(); }
    game::ProgressionSystem* Progression() const { return game::ProgressionSystem::Of(manager); }
    engine::SpriteRef Behind() const {
        return Find("PhotoCamera/PhotoBooth")->GetComponent<engine::SpriteRenderer>()->sprite;
    }
    // A failed ASSERT here leaves only this helper, and the calling test runs on. The wait comes
    // after the menu press so that the backdrop has finished rolling before Behind is read.
    void Choose(int n) {
        ASSERT_TRUE(Press("GameCanvas/Backdrop"));
        ASSERT_TRUE(Press("GameCanvas/Backdrops/Scroll/Content/Backdrop" + std::to_string(n)));
        t.StepSeconds(0.6f);
    }
};

TEST(PhotoBooth, AChosenBackdropRollsDownBehindTheCustomer) {
    BoothWorld w;
    w.Seat(2);
    // Before the first choice the booth holds the transparent sprite, which is also what a refused
    // choice must leave in place.
    EXPECT_EQ(w.Behind(), w.Selector()->transparentSprite);
    ASSERT_TRUE(w.Press("GameCanvas/Backdrop"));
    EXPECT_TRUE(w.Selector()->bMenuOpen);
    ASSERT_TRUE(w.Press("GameCanvas/Backdrops/Scroll/Content/Backdrop2"));
    EXPECT_FALSE(w.Selector()->bMenuOpen) << "choosing closes the menu";
    w.t.StepSeconds(0.6f);
    EXPECT_EQ(w.Behind(), w.Selector()->images[1]);
    EXPECT_FALSE(w.Selector()->changeImg);
    // The event carries the index counted from 0, so the second backdrop is reported as 1.
    EXPECT_TRUE(w.t.log.Contains("custom_selectPhotoBG[photobgID:1]"));
}

}  // namespace

namespace {

TEST(PhotoBooth, ABackdropSoldForCoinsWaitsUntilItIsBoughtAndIsChosenWhenItIs) {
    const std::string lock = "GameCanvas/Backdrops/Scroll/Content/Backdrop6/lock";
    std::string saved;
    {
        BoothWorld w;
        w.Seat(2);
        // Backdrop 6, under the sea, costs 40 coins in the shipped items table.
        EXPECT_FALSE(w.Selector()->IsUnlocked(5));
        w.Choose(6);
        EXPECT_EQ(w.Behind(), w.Selector()->transparentSprite) << "nothing but the menu closing";
        EXPECT_FALSE(w.Selector()->bMenuOpen);

        // 45 coins less the price of 40 leaves the 5 expected below.
        w.Progression()->playerCoin = 45;
        ASSERT_TRUE(w.Press("GameCanvas/Backdrop"));
        // The pointer is kept because Find sees active objects only: once the lock is hidden, its
        // path would no longer lead to it.
        engine::SceneObject* badge = w.Find(lock);
        ASSERT_TRUE(badge && badge->ActiveSelf());
        ASSERT_TRUE(w.Press(lock));
        ASSERT_TRUE(w.manager->coinPurchaseUI->ActiveSelf());
        EXPECT_EQ(w.Find("CoinPurchaseUI/Item")->GetComponent<engine::ui::Image>()->sprite, w.Selector()->images[5])
            << "the dialog shows the backdrop being bought";
        ASSERT_TRUE(w.Press("CoinPurchaseUI/Shade/Panel/Yes"));
        w.t.StepSeconds(0.6f);
        EXPECT_EQ(w.Progression()->playerCoin, 5);
        EXPECT_EQ(w.Behind(), w.Selector()->images[5]) << "a bought backdrop is chosen at once";
        EXPECT_TRUE(w.Selector()->IsUnlocked(5));
        ASSERT_TRUE(w.Press("GameCanvas/Backdrop"));
        EXPECT_FALSE(badge->ActiveSelf()) << "the menu shows the backdrop without its lock";
        // The preferences are copied out before the block ends, so the first world is gone when
        // the second one is built from them.
        saved = w.t.app.Prefs().ToText();
    }
    BoothWorld again(saved);
    EXPECT_TRUE(again.Selector()->IsUnlocked(5)) << "kept across runs";
    EXPECT_FALSE(again.Selector()->IsUnlocked(6));
}

TEST(PhotoBooth, TheFirstBackdropOfAVisitPaysOnePointAndTheMainMenuEmptiesTheBooth) {
    BoothWorld w;
    w.Seat(4);
    // Read after seating, so only what the backdrops pay is measured. Two choices in this visit
    // add 1 and the choice in the next visit adds another, giving xp + 2.
    const float xp = w.Progression()->currentXp;
    w.Choose(1);
    w.Choose(3);
    EXPECT_FLOAT_EQ(w.Progression()->currentXp, xp + 1);
    w.Leave();
    EXPECT_EQ(w.Behind(), w.Selector()->transparentSprite);
    w.Seat(4);
    w.Choose(2);
    EXPECT_FLOAT_EQ(w.Progression()->currentXp, xp + 2) << "the next visit pays again";
}

TEST(PhotoBooth, TheBackKeyClosesTheMenuAndStaysOnTheEditingScreen) {
    BoothWorld w;
    w.Seat(1);
    ASSERT_TRUE(w.Press("GameCanvas/Backdrop"));
    // Key down and key up each get their own frame, so the game sees one whole press.
    w.t.app.input.QueueKey(engine::KeyCode::Escape, true);
    w.t.Step();
    w.t.app.input.QueueKey(engine::KeyCode::Escape, false);
    w.t.Step();
    EXPECT_FALSE(w.Selector()->bMenuOpen);
    EXPECT_EQ(w.State()["screen"], "editing");
}

}  // namespace
