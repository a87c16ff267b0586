/*
 * Runs the cross-promotion dialog together with the service facade, the promotion keeper and the
 * grown-up gate. A request goes to the facade, which applies the cooldown; the dialog shows the
 * keeper's current app, and a tap leads through the gate to the web opener. Closing the dialog
 * moves the rotation on, so the order of shows and closes decides which app comes next.
 * DialogWorld builds all of this and records page addresses instead of opening a browser.
 */
#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "content/services/CrossPromoPanel.h"
#include "content/services/GrownUpGatePanel.h"
#include "content/services/ServicesObject.h"
#include "engine/ui/Button.h"
#include "game/services/CrossPromoDialog.h"
#include "game/services/GameInterface.h"
#include "game/services/GrownUpGate.h"
#include "support/TestScene.h"

namespace {

using promotest::PngBytes;

// The game's service layer, gate and dialog, over a stored promotion document
// of two apps whose icons are on the device, and a launcher that records the
// pages it would open.
struct DialogWorld {
    // Declared first and so destroyed last; the pointers below refer to objects built in its scene
    // and own nothing.
    testsupport::TestScene t;
    game::GameInterface* facade = nullptr;
    game::CrossPromo* promo = nullptr;
    game::CrossPromoDialog* dialog = nullptr;
    game::GrownUpGate* gate = nullptr;
    std::vector<std::string> opened;

    // The address given here belongs to com.b, the app the rotation offers first.
    explicit DialogWorld(const std::string& landingB = "https://example.org/b") {
        // The stored copy has to be newer than a shipped one to be used, so a shipped document
        // would need version 100 or more to displace this one.
        std::string document = R"({"data_version": 100,
            "com.a": {"enabled_android": true, "icon_filename": "a.png", "dynamic_link": "https://example.org/a"},
            "com.b": {"enabled_android": true, "icon_filename": "b.png", "dynamic_link": ")" +
                               landingB + R"("}})";
        auto folder = t.data.Path();
        // The document and icons are written before the objects are built, so the keeper finds
        // them when it starts.
        engine::Files::WriteAtomically(folder / game::CrossPromo::kLocalFile, std::string_view(document));
        engine::Files::WriteAtomically(folder / "crosspromo" / "a.png", std::string_view(PngBytes()));
        // The 12 is the image's width, which the first test reads back from the texture to
        // recognise this icon.
        engine::Files::WriteAtomically(folder / "crosspromo" / "b.png", std::string_view(PngBytes(12)));
        content::BuildGrownUpGate(t.scene);
        content::BuildServices(t.scene);
        content::BuildCrossPromo(t.scene);
        facade = game::GameInterface::Instance();
        promo = game::CrossPromo::Instance();
        dialog = game::CrossPromoDialog::Instance();
        gate = game::GrownUpGate::Find(t.scene);
        // Replaces the network check so that the result does not depend on the machine running the
        // test.
        promo->isReachable = [] { return true; };
        // The page address is the last argument of the launch command. Returning true reports a
        // successful launch.
        facade->webOpener = platform::web::WebOpener([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        t.Step(2);
    }

    bool Shown() const { return dialog->bg_cover->ActiveSelf(); }
    void Tap(const char* path) { t.scene.Find(path)->GetComponent<engine::ui::Button>()->Press(); }
    void AnswerGate() {
        for (int digit : gate->Digits()) gate->PressDigit(digit);
    }
};

TEST(CrossPromoDialog, ShowsTheIconAndClosesItselfAfterItsTimeout) {
    DialogWorld w;
    ASSERT_EQ(w.promo->sCurrentKey, "com.b");
    w.facade->ShowCrossPromo();
    w.t.Step();
    ASSERT_TRUE(w.Shown());
    EXPECT_EQ(w.dialog->sPromoAppID, "com.b");
    ASSERT_TRUE(w.dialog->imgIcon->sprite);
    EXPECT_EQ(w.dialog->imgIcon->sprite->texture->Width(), 12);
    EXPECT_TRUE(w.t.log.Contains("Log event crosspromo_show[dest_app:com.b]"));

    float timeout = w.facade->config.crossPromoTimeout;
    // With a timeout of 10 seconds the first look comes at about 9.5 and the second at about 10.5,
    // which leaves half a second for the hide animation.
    w.t.StepSeconds(timeout - 0.5f);
    EXPECT_TRUE(w.Shown());
    w.t.StepSeconds(1.0f);  // the timeout and the hide animation
    EXPECT_FALSE(w.Shown());
    EXPECT_EQ(w.promo->sCurrentKey, "com.a") << "each closing moves the rotation on";
}

TEST(CrossPromoDialog, ASecondRequestWithinTheCooldownShowsNothing) {
    DialogWorld w;
    w.facade->ShowCrossPromo();
    w.t.Step();
    w.Tap("CrossPromo/Panel/Card/Close");
    w.t.StepSeconds(0.5f);
    ASSERT_FALSE(w.Shown());
    w.facade->ShowCrossPromo();
    w.t.Step();
    EXPECT_FALSE(w.Shown());
    // The full cooldown is waited out from here, on top of the time already passed, so the next
    // request is certainly due.
    w.t.StepSeconds(w.facade->config.crossPromoCooldown);
    w.facade->ShowCrossPromo();
    w.t.Step();
    EXPECT_TRUE(w.Shown());
    // Closing moved the rotation from com.b to com.a once; the refused request in between did not
    // move it again.
    EXPECT_EQ(w.dialog->sPromoAppID, "com.a");
}

TEST(CrossPromoDialog, ATapOpensTheAppsPageOnlyPastTheGate) {
    for (bool answered : {true, false}) {
        DialogWorld w;
        w.facade->ShowCrossPromo();
        w.t.Step();
        w.Tap("CrossPromo/Panel/Card/Icon");
        // The tap hides the dialog and logs the click at once, before the gate is answered. The
        // click is therefore logged even when the gate is then closed and no page opens.
        EXPECT_FALSE(w.Shown());
        ASSERT_TRUE(w.gate->IsOpen());
        EXPECT_TRUE(w.opened.empty());
        EXPECT_TRUE(w.t.log.Contains("Log event crosspromo_click[dest_app:com.b]"));
        if (answered)
            w.AnswerGate();
        else
            w.gate->PressClose();
        EXPECT_EQ(w.opened, answered ? std::vector<std::string>{"https://example.org/b"} : std::vector<std::string>{});
    }
}

TEST(CrossPromoDialog, APageThatIsNotHttpIsNeverOpened) {
    // Three foreign schemes and an empty address. The tap still closes the dialog, but the address
    // is refused before the gate opens and no click is logged.
    for (const char* landing : {"javascript:alert(1)", "file:///etc/passwd", "intent://store#Intent;end", ""}) {
        DialogWorld w(landing);
        w.facade->ShowCrossPromo();
        w.t.Step();
        ASSERT_TRUE(w.Shown()) << landing;
        w.Tap("CrossPromo/Panel/Card/Icon");
        EXPECT_FALSE(w.Shown()) << landing;
        EXPECT_FALSE(w.gate->IsOpen()) << landing;
        EXPECT_TRUE(w.opened.empty()) << landing;
        EXPECT_FALSE(w.t.log.Contains("Log event crosspromo_click")) << landing;
    }
}

TEST(CrossPromoDialog, IsNotOfferedWhenItCannotShowTheRightApp) {
    struct Case {
        const char* name;
        std::function<void(DialogWorld&)> spoil;
    };
    // Each change is made after the world has started, so the conditions must be checked when the
    // dialog is requested and not just at startup. The icon removed is b.png because com.b is the
    // current app.
    const Case cases[] = {
        {"no network", [](DialogWorld& w) { w.promo->isReachable = [] { return false; }; }},
        {"switched off", [](DialogWorld& w) { w.facade->config.disableCrossPromo = true; }},
        {"icon gone", [](DialogWorld& w) { std::filesystem::remove(w.promo->IconPath("b.png")); }},
        {"switched off by its own entry", [](DialogWorld& w) { w.promo->bCrossPromoEnabled = false; }},
    };
    for (const Case& c : cases) {
        DialogWorld w;
        c.spoil(w);
        w.facade->ShowCrossPromo();
        // A dialog that may show is up after one step in the tests above; three steps leave room
        // for a late one.
        w.t.Step(3);
        EXPECT_FALSE(w.Shown()) << c.name;
        EXPECT_FALSE(w.t.log.Contains("Log event crosspromo_show")) << c.name;
    }
}

}  // namespace
