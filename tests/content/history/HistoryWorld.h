// HistoryWorld: the dressing world with the salon's history: a finger for tool
// strokes across the seated customer's hair, the tools picked up as the tool bar
// does, the history buttons, and strand-for-strand comparison of two looks.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/accessories/DressWorld.h"
#include "engine/Camera.h"
#include "game/hair/HairPool.h"
#include "game/hair/HairScript.h"
#include "game/history/CustomerSnapshot.h"
#include "game/history/HistoryRecorder.h"
#include "game/tools/toolSelector.h"

namespace historytest {

// Long enough for a stroke's strands to stop sagging.
constexpr float kSettleSeconds = 3;

struct HistoryWorld : dresstest::DressWorld {
    explicit HistoryWorld(int customer = 6) : DressWorld(customer) { t.StepSeconds(kSettleSeconds); }

    game::HistoryRecorder& Recorder() const { return *game::HistoryRecorder::Find(t.scene); }
    game::toolSelector& Tools() const { return *manager->game->GetComponent<game::toolSelector>(); }
    game::CustomerSnapshot Look() const { return game::CustomerSnapshot::Capture(Customer()); }

    // Halfway along the longest front strand of head hair, on the screen.
    engine::Vector2 OnHair() const {
        const game::HairScript* best = nullptr;
        for (const auto& object : Customer().generatedHair) {
            const auto* s = object ? object->GetComponent<game::HairScript>() : nullptr;
            if (s && !s->isFacialHair && !s->isBehindCharacter && !s->isShaved && (!best || s->length > best->length))
                best = s;
        }
        EXPECT_NE(best, nullptr);
        if (!best) return {};
        return ScreenOf(best->GetTransform().TransformPoint(best->GetPositionAtLength(best->length / 2)));
    }
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        return engine::Vector2(engine::Camera::Main(t.scene)->WorldToScreenPoint(world));
    }
    using DressWorld::ScreenOf;
    // A stroke sideways across the hair, and one down it.
    void Across() {
        const engine::Vector2 at = OnHair();
        Drag(at - engine::Vector2{150, 0}, at + engine::Vector2{150, 0}, 30);
    }
    void Down() {
        const engine::Vector2 at = OnHair();
        Drag(at + engine::Vector2{0, 80}, at - engine::Vector2{0, 80}, 30);
    }
    // A tool's stroke, the tool put down after it, and the strands at rest.
    template <class Pick>
    void Stroke(Pick pick, bool down = false) {
        pick(Tools());
        t.Step(2);
        down ? Down() : Across();
        Tools().DeselectTool();
        t.StepSeconds(kSettleSeconds);
    }

    int ActiveClippings() const {
        int active = 0;
        for (const auto& piece : game::HairPool::Instance()->hairPool) active += piece && piece->ActiveSelf();
        return active;
    }
};

// Every strand, every item and the outfit equal, with the first strands that differ named.
inline ::testing::AssertionResult SameLook(const game::CustomerSnapshot& a, const game::CustomerSnapshot& b) {
    if (a.strands.size() != b.strands.size())
        return ::testing::AssertionFailure() << a.strands.size() << " strands against " << b.strands.size();
    std::string differ;
    int count = 0;
    for (std::size_t i = 0; i < a.strands.size(); ++i)
        if (!(*a.strands[i] == *b.strands[i]) && ++count <= 5) differ += " " + std::to_string(i);
    if (count) return ::testing::AssertionFailure() << count << " strands differ:" << differ;
    if (a.accessories != b.accessories)
        return ::testing::AssertionFailure() << a.accessories.size() << " items against " << b.accessories.size();
    if (a.outfit != b.outfit) return ::testing::AssertionFailure() << "outfit " << a.outfit << " against " << b.outfit;
    return ::testing::AssertionSuccess();
}

}  // namespace historytest
