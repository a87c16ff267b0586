// CrossPromoDialog: the dialog that shows another app of the maker. The game
// interface opens and closes it animated (ShowAnimated / HideAnimated set the
// animator's flag "show" on this object); the show animation calls Show, which
// opens the panel only when CrossPromo has an app with its icon ready, and the
// hide animation calls Hide, which moves the rotation on. A tap on the icon
// (OnOpenClicked) opens the app's page, but only an http or https address and
// only after the grown-up gate. A single instance, joined to the game
// interface when it starts.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"

namespace game {

class CrossPromoDialog : public Singleton<CrossPromoDialog> {
public:
    static constexpr const char* kShowFlag = "show";
    // The animation events that call Show and Hide.
    static constexpr const char* kShowEvent = "Show";
    static constexpr const char* kHideEvent = "Hide";

    engine::Handle<engine::SceneObject> bg_cover;
    engine::Handle<engine::ui::Image> imgIcon;
    std::string sLandingURL;
    std::string sPromoAppID;

    void Start() override;
    void OnDestroy() override;

    void ShowAnimated();
    void HideAnimated();
    // Opens the panel; false when nothing can be promoted now or it is open.
    bool Show();
    void Hide();
    void OnOpenClicked();
    bool IsAvailable() const;

private:
    void SetShowFlag(bool show);
};

}  // namespace game
