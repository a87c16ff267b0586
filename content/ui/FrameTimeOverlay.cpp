/*
 * Adds up frame times and work costs while the readout is shown, and turns them into averaged text
 * each time half a second has gathered. The totals are then cleared, so each reading covers only
 * its own stretch of frames. The component sits beside the plate it hides, not on it, and so keeps
 * receiving updates and can hear the toggle key while the plate is off.
 */
#include "content/ui/FrameTimeOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/SceneLoader.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace ui = engine::ui;

namespace {

// Whole percentages that add up to 100: each part rounded down, the points left
// over given to the largest remainders.
std::array<int, 3> Shares(const std::array<double, 3>& parts) {
    double total = 0;
    for (double part : parts) total += std::max(part, 0.0);
    std::array<int, 3> shares{};
    // With no work measured the shares stay 0, 0, 0, which avoids dividing by zero; only here do
    // they not add up to 100.
    if (total <= 0) return shares;
    std::array<double, 3> remainders{};
    int given = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const double exact = std::max(parts[i], 0.0) / total * 100;
        shares[i] = int(std::floor(exact));
        remainders[i] = exact - shares[i];
        given += shares[i];
    }
    // Three equal parts are each rounded down to 33, leaving one point; the first of the tied
    // remainders gets it, giving 34, 33, 33.
    for (; given < 100; ++given) {
        const auto largest = std::ranges::max_element(remainders) - remainders.begin();
        ++shares[largest];
        // Below any real remainder, so the next point goes to another part.
        remainders[largest] = -1;
    }
    return shares;
}

}  // namespace

std::string FrameTimeOverlay::Describe(const Totals& totals) {
    if (totals.frames <= 0) return "no frames yet";
    const double frame = totals.frameSeconds / totals.frames;
    const double work = totals.WorkSeconds() / totals.frames;
    const auto shares = Shares({totals.gameSeconds, totals.drawListSeconds, totals.rendererSeconds});
    return fmt::format(
        "{:.1f} ms a frame ({:.0f} fps), {} of {} drawn\n{:.2f} ms of work: game {}%, draw lists {}%, renderer {}%",
        frame * 1000, frame > 0 ? 1 / frame : 0.0, totals.drawn, totals.frames, work * 1000, shares[0], shares[1],
        shares[2]);
}

// Clears the totals in both directions, so a reopened readout never mixes in old frames. Its text
// says "no frames yet" until the first half second is complete.
void FrameTimeOverlay::SetShown(bool shown) {
    shown_ = shown;
    totals_ = {};
    if (plate) plate->SetActive(shown);
    if (auto* text = Text(); text && shown) text->text = Describe(totals_);
}

ui::Text* FrameTimeOverlay::Text() const { return plate ? plate->GetComponentInChildren<ui::Text>() : nullptr; }

void FrameTimeOverlay::Update() {
    if (GetApp().input.GetKeyDown(kToggleKey)) SetShown(!shown_);
    if (!shown_) return;
    // This frame's length, and the work of the frame before it: its step has ended.
    const engine::Scene& scene = GetScene();
    // Without a render system these stay zero, and the whole step counts as game time.
    double drawList = 0, renderer = 0;
    bool drawn = false;
    if (const auto* render = scene.GetSystem<engine::RenderSystem>()) {
        const auto& cost = render->LastCost();
        drawList = cost.drawListSeconds;
        renderer = cost.backendSeconds;
        drawn = cost.drawn;
    }
    ++totals_.frames;
    totals_.drawn += drawn ? 1 : 0;
    totals_.frameSeconds += GetTime().frameDeltaTime;
    // The step's time includes the drawing, so that is taken out here; the clamp stops a small
    // mismatch between timings from going negative.
    totals_.gameSeconds += std::max(0.0, scene.LastStepSeconds() - drawList - renderer);
    totals_.drawListSeconds += drawList;
    totals_.rendererSeconds += renderer;
    // At 60 frames a second this lets about 30 frames gather before the text changes.
    if (totals_.frameSeconds < kRefreshSeconds) return;
    if (auto* text = Text()) text->text = Describe(totals_);
    totals_ = {};
}

engine::SceneObject& BuildFrameTimeOverlay(engine::Scene& scene, bool shown) {
    auto& root = RootCanvas(scene, "FrameTime", kFrameTimeSortingOrder);
    engine::SceneLoader::Of(scene).KeepAcrossLoads(root);
    auto& readout = scene.CreateObject("Readout", &root.transform);
    readout.AddComponent<ui::RectTransform>().StretchToParent();
    // Light text on a dark plate: legible over any screen of the salon.
    auto& plate = Place(readout, "Plate", {1, 1}, {-8, -8}, {600, 52});
    // The pivot matches the top right anchor, so the offset of -8, -8 is the margin between the
    // plate's corner and the screen's.
    plate.pivot = {1, 1};
    auto& backing = plate.GetObject().AddComponent<ui::Image>();
    backing.color = {0.10f, 0.06f, 0.12f, 0.65f};
    backing.raycastTarget = false;
    auto& text = Label(plate.GetObject(), "Text", {0.5f, 0.5f}, {0, 0}, {584, 44}, 16, "", engine::Color::White());
    text.alignment = ui::Text::Alignment::MiddleRight;
    auto& overlay = readout.AddComponent<FrameTimeOverlay>();
    overlay.plate = &plate.GetObject();
    // Needs the plate to be set already, since it both switches the plate and finds the text
    // through it.
    overlay.SetShown(shown);
    return root;
}

}  // namespace content
