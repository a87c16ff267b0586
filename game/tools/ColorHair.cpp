/*
 * Turns a held pointer into painted strands: each frame Update hands the chosen colour to Paint,
 * which moves and tints the cloud, then makes two sphere searches, one for strands with hair on
 * them and a wider one for shaved or stubble ones. A strand's blend speed is fixed when its target
 * colour changes, so later frames refresh it without altering the speed. Both searches share one
 * result buffer, so the first must be fully handled before the second runs.
 */
#include "game/tools/ColorHair.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Log.h"
#include "game/core/Pointer.h"
#include "game/hair/HairScript.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/StrandReach.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kEnabledAnimTimer = 0.25f;
constexpr float kAnimTimerMin = 7, kAnimTimerMax = 10;
constexpr float kCloudZ = 5;
constexpr int kNoFront = -100000;

int SortOf(const engine::MeshCollider* collider) {
    const auto* sort = collider->GetObject().GetComponent<LayerSort>();
    return sort ? sort->calculatedSort : 0;
}

}  // namespace

// A strand's speed falls by 0.02 for each step it sorts behind the front one. With front 300 and
// own 0 that is 100 steps, giving 8 - 2 = 6; from 250 steps on, the floor of 3 holds. Each value
// is divided before the subtraction, so 301 and 299 are one step apart (100 and 99).
float ColorHair::ColoringSpeed(int front, int own) {
    // Whole steps of three sort units, as the painting always counted them.
    return std::max(kFrontSpeed - kSpeedPerSort * static_cast<float>(front / 3 - own / 3), kLeastSpeed);
}

void ColorHair::SelectColor(int index) {
    if (index < 0 || index >= HairScript::kHairColorCount) {
        engine::Log::Warning("ColorHair: colour {} is not one of the {} colours; keeping colour {}", index,
                             HairScript::kHairColorCount, col);
        return;
    }
    col = index;
}

void ColorHair::Start() {
    if (engine::SceneObject* cloud = coloringParticle.Get()) ps = cloud->GetComponent<engine::ParticleSystem>();
}

void ColorHair::OnEnable() { animTimer = kEnabledAnimTimer; }

void ColorHair::OnDisable() {
    SalonTool::OnDisable();
    moduleEnabled = false;
    StopCloud();
    if (engine::SceneObject* cloud = coloringParticle.Get()) cloud->SetActive(false);
}

void ColorHair::Update() {
    if (ProgressionSystem* progression = ProgressionSystem::Find()) progression->hairColorProgress = progress;
    animTimer -= GetTime().deltaTime;
    // This applies the flag as the previous frame left it; Paint sets it further down, so emission
    // follows one frame later.
    if (engine::ParticleSystem* cloud = ps.Get()) cloud->emissionEnabled = moduleEnabled;
    const engine::Input& input = GetApp().input;
    const GameManager* manager = GameManager::Instance();
    if (ToolPointer::Pressed(input) && manager && manager->IsPointerOverUI()) return;
    if (Pointer::Held(input)) {
        if (engine::SceneObject* cloud = coloringParticle.Get()) cloud->SetActive(true);
        Paint(col);
        return;
    }
    Silence();
    moduleEnabled = false;
    StopCloud();
}

void ColorHair::StopCloud() {
    if (engine::ParticleSystem* cloud = ps.Get()) cloud->Stop();
}

void ColorHair::Paint(int color) {
    const GameManager* manager = GameManager::Instance();
    // col is a public field that can be written without SelectColor, so the index is checked again
    // before it reaches the tables.
    if (color < 0 || color >= HairScript::kHairColorCount) {
        engine::Log::Warning("ColorHair: colour {} is not one of the colours; nothing painted", color);
        return;
    }
    if (animTimer <= 0) animTimer = GetRandom().Range(kAnimTimerMin, kAnimTimerMax);
    engine::ParticleSystem* cloud = ps.Get();
    if (cloud) {
        // A baseColors shorter than the colour count leaves the cloud's last tint, while the
        // strands still take the colour.
        if (manager && static_cast<std::size_t>(color) < manager->baseColors.size())
            cloud->startColor = manager->baseColors[static_cast<std::size_t>(color)];
        if (!cloud->IsPlaying()) cloud->Play();
    }
    const engine::Vector3 world = ToolPointer::WorldPosition(GetScene(), Pointer::Position(GetApp().input));
    if (engine::SceneObject* particle = coloringParticle.Get())
        particle->transform.SetPosition({world.x, world.y, kCloudZ});
    moduleEnabled = true;
    const auto target = static_cast<HairScript::HairColor>(color);
    const engine::Vector3 centre{world.x, world.y, 0};

    const int inner = StrandReach::Sphere(GetScene(), centre, kInnerReach, found_);
    // The front-most strand is found in a pass of its own, because the speeds below are measured
    // from it and must not depend on the search order. Strands already in the target colour do not
    // count.
    int front = kNoFront;
    for (const engine::MeshCollider* collider : found_)
        if (const HairScript* strand = StrandReach::StrandOf(collider);
            strand && strand->hairColor != target && !strand->isShaved && !strand->isStubble)
            front = std::max(front, SortOf(collider));
    for (const engine::MeshCollider* collider : found_) {
        HairScript* strand = StrandReach::StrandOf(collider);
        if (!strand) continue;
        if (strand->isShaved || strand->isStubble) {
            refreshMade = false;
            continue;
        }
        if (strand->hairColor != target) {
            PaintingSound();
            strand->hairColor = target;
            strand->coloringSpeed = ColoringSpeed(front, SortOf(collider));
        }
        strand->Refresh(false, false);
        refreshMade = true;
        MarkCustomerChanged();
    }

    const int outer = StrandReach::Sphere(GetScene(), centre, kOuterReach, found_);
    for (const engine::MeshCollider* collider : found_) {
        HairScript* strand = StrandReach::StrandOf(collider);
        if (!strand || !(strand->isShaved || strand->isStubble)) continue;
        if (strand->hairColor != target) {
            PaintingSound();
            strand->hairColor = target;
            strand->coloringSpeed = kFrontSpeed;
        }
        strand->Refresh(false, false);
        MarkCustomerChanged();
    }
    // refreshMade is a member, so when the inner search finds no strand it keeps its value from an
    // earlier frame.
    if ((inner > 0 || outer > 0) && refreshMade) ProgressStep(GetTime().deltaTime);
}

void ColorHair::PaintingSound() {
    engine::AudioSource* source = Source();
    if (!source || source->IsPlaying()) return;
    source->SetClip(paintHair2);
    source->loop = false;
    // The delay is the clip's own length: a 2 second clip starts 2 seconds after this call.
    source->PlayDelayed(paintHair2 ? paintHair2->Length() : 0);
}

}  // namespace game
