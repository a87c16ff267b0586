// PhotoBGSelector: the photo booth's backdrop menu and the backdrop chosen (on
// the tool root). Choosing an entry plays the booth's "changeBG" transition: a
// curtain (animatedImage) grows over the booth, and once it is nearly full the
// chosen picture goes up behind the customer (imageToChange). An entry sold for
// coins (its IAPMenu) cannot be chosen before it is bought; choosing closes
// the menu in every case. The first choice of a salon visit pays one point of
// experience (ProgressionSystem::bgXpExhausted).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/audio/AudioClip.h"

namespace game {

class PhotoBGSelector : public engine::Component {
public:
    // Where the curtain's y scale must pass before the picture is swapped; its rest scale.
    static constexpr float kSwapScale = 90;

    engine::AudioClipRef sound;
    engine::Handle<engine::SceneObject> BGMenu;
    // BGMenu is shown; refreshed every frame.
    bool bMenuOpen = false;
    // The image behind the customer (a UI image or a sprite renderer).
    engine::Handle<engine::SceneObject> imageToChange;
    // The transition's image of the newly chosen picture.
    engine::Handle<engine::SceneObject> animatedBG;
    std::vector<engine::SpriteRef> images;
    // Menu entries by the same index as images.
    std::vector<engine::Handle<engine::SceneObject>> imageButtons;
    engine::SpriteRef transparentSprite;
    engine::Handle<engine::SceneObject> characterSpine;
    engine::SpriteRef prevImage, currentImage;
    engine::Handle<engine::SceneObject> bgImage;
    // The curtain whose y scale the transition drives.
    engine::Handle<engine::SceneObject> animatedImage;
    // A swap through animatedImage is pending (the transition sets it).
    bool changeImg = false;
    // Animator with the trigger "changeBG".
    engine::Handle<engine::SceneObject> photoboothAnimator;

    void OpenBGMenu();
    void SelectPhotoBG(std::int32_t photoBG);
    // Hides the menu and scrolls it back to the top.
    void CloseBGMenu();
    // The customer strikes a pose for the picture.
    void PosePhoto();
    // Back on the main menu the booth stands empty.
    void ClearBackdrop();
    // Whether entry `photoBG` may be chosen: it has no price, or it was bought.
    bool IsUnlocked(std::int32_t photoBG) const;

    void Update() override;

    // The chosen picture shown in `target`, whichever kind of image it has.
    static void ShowSprite(const engine::Handle<engine::SceneObject>& target, const engine::SpriteRef& sprite);
};

}  // namespace game
