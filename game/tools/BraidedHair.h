// BraidedHair: the two braiders, one tool whose braid kind is the braider
// button in hand (hairbraider1: braided, hairbraider2: braided2). While the
// pointer is held every strand under it is braided (width 0.9); a strand that
// changes kind makes a braiding sound on the game manager's effect source, one
// at a time, over the braider's own sound (they share that source). The
// braider's own sound runs switch-on, running loop, switch-off with each press.
#pragma once

#include <vector>

#include "game/tools/StyleShaper.h"

namespace game {

class BraidedHair : public StyleShaper {
public:
    static constexpr float kWidth = 0.9f;

    // Braiding sounds (one drawn at random); switch-on and switch-off; the
    // running loops of braid kind 1 and 2.
    std::vector<engine::AudioClipRef> sound;
    engine::AudioClipRef startSound, endSound, loopSound, loopSound2;
    engine::AudioClipRef pickUpSound2;
    // The two braider buttons; the one in hand picks the braid kind.
    engine::Handle<engine::SceneObject> hairbraider1, hairbraider2;
    // The game object, which carries CurrentTool.
    engine::Handle<engine::SceneObject> game;
    // The running sound plays; the switch-on sound was started for this press.
    bool soundPlaying = false;
    bool startSoundPlayed = false;
    // 0.1 at each release, run down while held, not below -3.
    float tapTimer = 0;
    bool isTapped = false;
    // Game time until which the last braiding sound still plays (-1 before the first).
    float twistSoundUntil = -1;

    const char* ToolName() const override { return "BraidedHair"; }
    // The braider button in hand: 1, 2, or 0 for neither.
    int SelectedBraider() const;
    void RefreshTextures() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    HairScript::HairStyle Style() const override;
    float Width() const override;
    void BeforeShape(const HairScript& strand) override;
    bool ClearsCutFirst() const override { return false; }

private:
    // False when the release over the UI is ignored.
    bool OnRelease(bool overUI);
    void RunningSound();

    // The width the strand being braided takes.
    float detectedWidth_ = kWidth;
};

}  // namespace game
