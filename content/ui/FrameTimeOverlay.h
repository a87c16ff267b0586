// FrameTimeOverlay: a small readout in the top right corner (light text on a
// dark plate, over whatever is there) of where the frames
// go: the frame time, how many frames were drawn, and the shares of the game
// step, the draw lists and the renderer in the work of a frame, over the last
// half second. It is for anyone who wants to see what a slow machine spends its
// frame on, so it is never shown unless asked for: salon's --show-fps, or the
// key F3, which shows and hides it. Build it once, before the first scene; it
// lives across scene loads and never takes the pointer. While shown its text
// changes twice a second, so the window is drawn at least that often.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine::ui {
class Text;
}

namespace content {

inline constexpr int kFrameTimeSortingOrder = 32400;

class FrameTimeOverlay : public engine::Component {
public:
    static constexpr engine::KeyCode kToggleKey = engine::KeyCode::F3;
    static constexpr float kRefreshSeconds = 0.5f;

    // Frames and their seconds, added up since the readout last changed.
    struct Totals {
        int frames = 0;
        int drawn = 0;
        double frameSeconds = 0;
        double gameSeconds = 0;  // the step without the drawing
        double drawListSeconds = 0;
        double rendererSeconds = 0;

        double WorkSeconds() const { return gameSeconds + drawListSeconds + rendererSeconds; }
    };

    // The readout, e.g. "16.7 ms a frame (60 fps), 12 of 30 drawn\n3.10 ms of work:
    // game 20%, draw lists 5%, renderer 75%"; the shares add up to 100.
    static std::string Describe(const Totals& totals);

    // The dark plate with the text on it, shown exactly while the readout is.
    engine::Handle<engine::SceneObject> plate;

    void SetShown(bool shown);
    bool IsShown() const { return shown_; }
    const Totals& Pending() const { return totals_; }

    void Update() override;

private:
    engine::ui::Text* Text() const;

    Totals totals_;
    bool shown_ = false;
};

engine::SceneObject& BuildFrameTimeOverlay(engine::Scene& scene, bool shown);

}  // namespace content
