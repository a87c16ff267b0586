// SalonTool: base of the salon tools on the `game` object (scissors, razor,
// clipper, comb, towel, dryer, grower, colour brush, irons, braider, shower,
// foam and shaving cream). A tool acts only while its component is enabled, and
// the tool bar enables at most one; IsToolSelected reads that from here.
// The game manager talks to every tool through the hooks below: it hands each
// the seated customer (characterSpine), asks the tools that keep strands to
// collect them once the hair is built and to let them go when the customer
// leaves, and resets each tool's per-customer progress.
// Every tool plays through the game manager's shared audio source and pays for its use with the progress step:
// experience for each second of work up to maxProgress, then its coins once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace game {

class CharacterScript;

class SalonTool : public engine::Component {
public:
    // The seated customer; none on the menu.
    engine::Handle<engine::SceneObject> characterSpine;

    // Seconds of work on this customer; the work after which the coins are paid;
    // the coins were paid.
    float progress = 0;
    float maxProgress = 4;
    bool progressExhausted = false;
    std::int32_t earnableCoins = 0;
    // Played when the tool bar picks the tool up or puts it down.
    engine::AudioClipRef pickUpSound;
    // The game manager's shared source, taken when first needed.
    engine::Handle<engine::AudioSource> audioSource;
    // Seconds until the customer may react to this tool again.
    float animTimer = 0;

    // The customer's hair is built: a tool that keeps the strands collects them.
    virtual void FindHair() {}
    // The customer leaves: drop every strand reference.
    virtual void ReleaseHair() {}
    // A new customer: the experience this tool pays starts again from nothing.
    virtual void ResetProgress() {
        progress = 0;
        progressExhausted = false;
    }

    // The tool's component name, as the tool bar's button and the game's state name it.
    virtual const char* ToolName() const { return "SalonTool"; }

    // audioSource, taken from the game manager's object when still none.
    engine::AudioSource* Source();

    // A tool put away in the middle of a stroke falls silent.
    void OnDisable() override;

protected:
    // One pass of `seconds` did work: experience until maxProgress, then the
    // coins once (the pass after the one that crossed the limit pays).
    void ProgressStep(float seconds);
    // The same rule on another set of progress fields (a tool paying for two kinds of work).
    void ProgressStep(float seconds, float& toolProgress, float toolMaxProgress, bool& exhausted, std::int32_t coins);
    // The seated customer's script, or nullptr.
    CharacterScript* Customer() const;
    // The style on the chair was changed.
    void MarkCustomerChanged() const;
    // Unless the shared source already plays something, starts one of `clips`
    // (drawn at random) on it.
    void PlayIfQuiet(const std::vector<engine::AudioClipRef>& clips, bool loop);
    // Stops the shared source's own clip (one-shots play out).
    void Silence();
};

}  // namespace game
