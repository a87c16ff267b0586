// The photo screen's small companions: the card's parallax, the sprite that
// follows a UI image, the mask that follows its frame, the flash that fades and
// goes; and the booth's curtain swapping the backdrop once it covers the booth.
#include <gtest/gtest.h>

#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/photo/PhotoBGSelector.h"
#include "game/photo/PhotoImageSyncer.h"
#include "game/photo/maskFrameCopy.h"
#include "game/photo/photoFlash.h"
#include "game/photo/photoparallax.h"
#include "support/TestScene.h"

namespace {

engine::SpriteRef SpriteOf(const char* name) {
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(name, 4, 4));
}

// Returns the object's existing rect or adds one. Other components may already have brought one
// along, so tests come through here and don't add a second.
engine::ui::RectTransform& Rect(engine::SceneObject& object) {
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    return rect ? *rect : object.AddComponent<engine::ui::RectTransform>();
}

TEST(PhotoCompanions, TheFaceAndTheBackdropSlideAgainstTheSwipeAtTheirOwnRates) {
    testsupport::TestScene t;
    auto& strip = t.scene.CreateObject("Strip");
    strip.AddComponent<engine::ui::Canvas>();
    auto& card = t.scene.CreateObject("Card", &strip.transform);
    auto& face = t.scene.CreateObject("Face", &card.transform);
    auto& backdrop = t.scene.CreateObject("Backdrop", &card.transform);
    Rect(strip);
    // A height other than 0, so that a step which overwrote y would show.
    Rect(face).anchoredPosition.y = 12;
    Rect(backdrop);
    auto& parallax = card.AddComponent<game::photoparallax>();
    Rect(card);
    parallax.faceObject = face;
    parallax.backdropObject = backdrop;
    struct Case {
        float cardX, stripX, faceX, backdropX;
    };
    // At rest (1922 in all) the layers sit at their own offsets; 100 further on
    // the face has slid back 15 and the backdrop 30.
    for (const Case& c : {Case{1922, 0, 40, 33.6f}, Case{2000, 22, 25, 3.6f}, Case{1822, 0, 55, 63.6f}}) {
        Rect(card).anchoredPosition.x = c.cardX;
        Rect(strip).anchoredPosition.x = c.stripX;
        t.Step();
        EXPECT_NEAR(Rect(face).anchoredPosition.x, c.faceX, 1e-3) << c.cardX;
        EXPECT_NEAR(Rect(backdrop).anchoredPosition.x, c.backdropX, 1e-3) << c.cardX;
        EXPECT_FLOAT_EQ(Rect(face).anchoredPosition.y, 12) << "only x moves";
    }
}

TEST(PhotoCompanions, ASpriteFollowsItsImageAndAMaskItsFrame) {
    testsupport::TestScene t;
    auto& canvas = t.scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& image = t.scene.CreateObject("Image", &canvas.transform).AddComponent<engine::ui::Image>();
    auto& booth = t.scene.CreateObject("Booth");
    auto& renderer = booth.AddComponent<engine::SpriteRenderer>();
    auto& mask = booth.AddComponent<engine::SpriteMask>();
    // The syncer is given the image's object, not the image component. It and the mask's copier
    // share the booth with the renderer and the mask they fill.
    booth.AddComponent<game::PhotoImageSyncer>().imageToSyncWith = image.GetObject();
    booth.AddComponent<game::maskFrameCopy>();
    // The second sprite shows that both keep following and don't just copy once at the start. A
    // single step must carry the change from the image through the renderer to the mask.
    for (const char* name : {"beach", "stars"}) {
        image.sprite = SpriteOf(name);
        t.Step();
        EXPECT_EQ(renderer.sprite, image.sprite);
        EXPECT_EQ(mask.sprite, image.sprite) << "the mask takes the frame's sprite after the frame steps";
    }
}

TEST(PhotoCompanions, TheFlashFadesOutThenGoes) {
    testsupport::TestScene t;
    auto& canvas = t.scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& flash = t.scene.CreateObject("Flash", &canvas.transform);
    auto& sheet = flash.AddComponent<engine::ui::Image>();
    flash.AddComponent<game::photoFlash>().seconds = 0.5f;
    // The handle turns false once the object is destroyed, so it can be tested after that, unlike
    // the plain references to the flash and its image.
    engine::Handle<engine::SceneObject> alive(&flash);
    t.StepSeconds(0.25f);
    ASSERT_TRUE(alive);
    // Half of the 0.5 seconds has passed, so alpha is about half. The tolerance leaves room for
    // time advancing in whole frames.
    EXPECT_NEAR(sheet.color.a, 0.5f, 0.05f);
    // Brings the total to 0.55 seconds, past the fade's end. The image's colour can't be read from
    // here on, as its object is gone.
    t.StepSeconds(0.3f);
    EXPECT_FALSE(alive);
}

TEST(PhotoCompanions, TheCurtainSwapsTheBackdropOnlyOnceItCoversTheBooth) {
    testsupport::TestScene t;
    auto& root = t.scene.CreateObject("Tools");
    auto& selector = root.AddComponent<game::PhotoBGSelector>();
    auto& booth = t.scene.CreateObject("Booth");
    auto& behind = booth.AddComponent<engine::SpriteRenderer>();
    auto& curtain = t.scene.CreateObject("Curtain");
    auto& rolled = curtain.AddComponent<engine::SpriteRenderer>();
    // The curtain starts hidden, so finding it enabled in the loop shows that the selector turned
    // it on.
    rolled.SetEnabled(false);
    selector.imageToChange = booth;
    selector.animatedImage = curtain;
    // The booth's renderer has no sprite yet, so a null sprite below means that the swap hasn't
    // happened.
    selector.currentImage = SpriteOf("beach");
    selector.changeImg = true;
    // The test sets the curtain's height itself, in place of an animation. 90 is included because
    // the limit is strict: exactly 90 must not swap yet.
    for (float y : {0.0f, 45.0f, 90.0f}) {
        curtain.transform.SetLocalScale({100, y, 1});
        t.Step();
        EXPECT_TRUE(rolled.IsEnabled()) << y;
        EXPECT_EQ(behind.sprite, nullptr) << "not before the curtain is over 90";
    }
    // At 95 one step does the whole change: the new backdrop goes in, the curtain is hidden and
    // its height returns to 0, and the request is cleared so that the swap isn't repeated.
    curtain.transform.SetLocalScale({100, 95, 1});
    t.Step();
    EXPECT_EQ(behind.sprite, selector.currentImage);
    EXPECT_FALSE(rolled.IsEnabled());
    EXPECT_FALSE(selector.changeImg);
    EXPECT_FLOAT_EQ(curtain.transform.LocalScale().y, 0);
}

}  // namespace
