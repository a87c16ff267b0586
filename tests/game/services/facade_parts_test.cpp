/*
 * Checks two small components that depend on the service layer: one fills the product name into a
 * label, the other ties a bar's canvas to the banner's visibility.
 */
#include <gtest/gtest.h>

#include "ServicesWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/BlackBarHider.h"
#include "game/services/GameName.h"

namespace {

TEST(GameName, ShowsTheProductNameWhereTheTextAsksForIt) {
    testsupport::TestScene t;
    auto& object = t.scene.CreateObject("Title");
    auto& label = object.AddComponent<engine::ui::Text>();
    label.text = "Welcome to [GAME NAME]!";
    // The component is added while the object is inactive, so it comes into play when the object
    // is switched on again, with the label's text already set.
    object.SetActive(false);
    object.AddComponent<game::GameName>();
    object.SetActive(true);
    EXPECT_EQ(label.text, "Welcome to Pellory Hair Salon!");
}

// The bar behind a banner shows exactly while a banner does.
TEST(BlackBarHider, TheBarFollowsTheBanner) {
    servicestest::ServicesWorld w;
    auto& bar = w.t.scene.CreateObject("BannerBar");
    bar.AddComponent<engine::ui::RectTransform>();
    auto& canvas = bar.AddComponent<engine::ui::Canvas>();
    bar.AddComponent<game::BlackBarHider>();
    // The second true shows that the bar also returns after it has been hidden.
    for (bool shown : {true, false, true}) {
        if (shown)
            w.facade->ShowBanner();
        else
            w.facade->HideBanner();
        w.t.StepSeconds(1);
        EXPECT_EQ(canvas.IsEnabled(), w.facade->IsBannerVisible()) << shown;
        EXPECT_EQ(w.facade->IsBannerVisible(), shown);
    }
}

}  // namespace
