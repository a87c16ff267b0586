// The photo booth's backdrops: choosing one rolls it down behind the customer
// and into the next photo; one sold for coins waits until it is bought; the
// first choice of a visit pays one point of experience.
#include <gtest/gtest.h>

#include "content/photo/PhotoWorld.h"
#include "engine/SpriteRenderer.h"
#include "game/photo/PhotoBGSelector.h"
#include "game/progression/ProgressionSystem.h"

namespace {

struct BoothWorld : phototest::PhotoWorld {
    game::PhotoBGSelector* Selector() const { return manager->game->GetComponent<game::PhotoBGSelector>(); }
    game::ProgressionSystem* Progression() const { return game::ProgressionSystem::Of(manager); }
    engine::SpriteRef Behind() const {
        return Find("PhotoCamera/PhotoBooth")->GetComponent<engine::SpriteRenderer>()->sprite;
    }
    void Choose(int n) {
        ASSERT_TRUE(Press("GameCanvas/Backdrop"));
        ASSERT_TRUE(Press("GameCanvas/Backdrops/Scroll/Content/Backdrop" + std::to_string(n)));
        t.StepSeconds(0.6f);
    }
};

TEST(PhotoBooth, AChosenBackdropRollsDownBehindTheCustomer) {
    BoothWorld w;
    w.Seat(2);
    EXPECT_EQ(w.Behind(), w.Selector()->transparentSprite);
    ASSERT_TRUE(w.Press("GameCanvas/Backdrop"));
    EXPECT_TRUE(w.Selector()->bMenuOpen);
    ASSERT_TRUE(w.Press("GameCanvas/Backdrops/Scroll/Content/Backdrop2"));
    EXPECT_FALSE(w.Selector()->bMenuOpen) << "choosing closes the menu";
    w.t.StepSeconds(0.6f);
    EXPECT_EQ(w.Behind(), w.Selector()->images[1]);
    EXPECT_FALSE(w.Selector()->changeImg);
    EXPECT_TRUE(w.t.log.Contains("custom_selectPhotoBG[photobgID:1]"));
}

}  // namespace

namespace {

TEST(PhotoBooth, ABackdropSoldForCoinsWaitsUntilItIsBought) {
    BoothWorld w;
    w.Seat(2);
    // Backdrop 6 carries a price in the shipped table.
    EXPECT_FALSE(w.Selector()->IsUnlocked(5));
    w.Choose(6);
    EXPECT_EQ(w.Behind(), w.Selector()->transparentSprite) << "nothing but the menu closing";
    EXPECT_FALSE(w.Selector()->bMenuOpen);

    w.t.app.Prefs().SetInt("itemNameBackdrop6", 1);
    w.Choose(6);
    EXPECT_EQ(w.Behind(), w.Selector()->images[5]);
}

TEST(PhotoBooth, TheFirstBackdropOfAVisitPaysOnePointAndTheMainMenuEmptiesTheBooth) {
    BoothWorld w;
    w.Seat(4);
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
    w.t.app.input.QueueKey(engine::KeyCode::Escape, true);
    w.t.Step();
    w.t.app.input.QueueKey(engine::KeyCode::Escape, false);
    w.t.Step();
    EXPECT_FALSE(w.Selector()->bMenuOpen);
    EXPECT_EQ(w.State()["screen"], "editing");
}

}  // namespace
