// The strand's start-up, its rebuild (Refresh) up to the mesh, colour painting and
// the sampling queries. Mesh building is in HairScriptMesh.cpp, the per-frame life
// and the tool operations in HairScriptBehaviour.cpp.
#include "game/hair/HairScript.h"

#include <algorithm>
#include <cmath>

#include "game/hair/HairColoringTool.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector3;

// Past this many points a length position is far beyond any chain; keeps the
// integer part of a wild length well inside an int.
constexpr float kMaxSegmentIndex = 1e6f;

// A fresh scalp strand starts one unit long, a fresh beard or moustache strand
// somewhere between the two facial lengths.
constexpr float kFreshScalpLength = 1;
constexpr float kFacialLengthMin = 3, kFacialLengthMax = 5;
// randomScale is drawn only to keep each strand's sequence of random draws; nothing reads it.
constexpr float kRandomScaleMin = 0.15f, kRandomScaleMax = 0.25f;
// A fresh strand sags for a moment right after it appears, as if just settled.
constexpr float kStartSag = 0.25f;
// A falling cut piece is drawn a little narrower than the strand it came from.
constexpr float kCutPieceWidth = 0.75f;
// How far the ribbon is set back along itself, per unit of pivotRate, so that it
// starts a little inside the scalp.
constexpr float kRootInsetPerPivot = 1.25f;
// Front strands keep their width near the middle of the head and thin towards its
// sides, down to kThinAtCentre - kThinToSides (0.55) at the far side.
constexpr float kThinAtCentre = 1.2f, kThinToSides = 0.65f;
// Stubble is see-through so the skin shows between the hairs.
constexpr float kStubbleAlpha = 0.6f;
// Facial hair is finer than scalp hair, the moustache most of all.
constexpr float kMoustacheWidth = 0.55f, kBeardWidth = 0.85f;
// Moustache hair grows downwards over the lip: its first direction is pulled this
// far below the root.
constexpr float kMoustacheDroop = 10;
// A tool's rebuild shakes the points a little, scaled by the frame time.
constexpr float kJitter = 0.5f;
// A point is put back one segment from its neighbour only once its squared
// distance is off by more than this share of a segment; smaller drift is left.
constexpr float kSpacingTolerance = 0.1f;
// Painted colour varies by this much of the strand's brightness offset; back hair
// is darkened by kBackHairDarkening on top, so it reads as lying in shade.
constexpr float kBrightnessReach = 0.25f, kBackHairDarkening = 0.75f;
// The colouring brush reaches points within this squared distance of its particle.
constexpr float kBrushReachSquared = 2;

engine::Color LerpColor(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

}  // namespace

// ---------------------------------------------------------------- start-up

void HairScript::Awake() {
    // The look a strand has before anything sets it (cut pieces keep these).
    engine::Random& random = GetRandom();
    phase = random.Range(0.0f, 1.0f);
    randomScale = random.Range(kRandomScaleMin, kRandomScaleMax);
    brightnessOffset = random.Range(-1.0f, 1.0f);
    mirrored = random.Value() > 0.5f;
    CacheLayers();
    EnsureArrays();
}

std::array<HairScript::LayerParts, kHairLayerCount> HairScript::Layers() {
    // In HairLayer order: base, highlight, shadow, solid.
    return {{{hairBase, baseMF, baseMR, baseLS, baseRenderer},
             {hairHighlight, HighLightMF, highLightMR, highLightLS, highLightRenderer},
             {hairShadow, shadowMF, shadowMR, shadowLS, shadowRenderer},
             {solid, solidMF, solidMR, solidLS, solidRenderer}}};
}

void HairScript::CacheLayers() {
    for (const LayerParts& layer : Layers()) {
        engine::SceneObject* o = layer.object.Get();
        layer.filter = o ? o->GetComponent<engine::MeshFilter>() : nullptr;
        layer.meshRenderer = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
        layer.sort = o ? o->GetComponent<LayerSort>() : nullptr;
        layer.renderer = o ? o->GetComponent<engine::Renderer>() : nullptr;
    }
    baseMC = hairBase ? hairBase->GetComponent<engine::MeshCollider>() : nullptr;
}

void HairScript::EnsureArrays() {
    const std::size_t count = static_cast<std::size_t>(std::max(0, controlPointCount));
    for (auto* colors : {&colorsBase, &colorsShadow, &colorsHighlight, &scolorsBase, &scolorsShadow, &scolorsHighlight})
        if (colors->size() < count) colors->resize(count, Color::Clear());
    if (controlPoints.size() < count) controlPoints.resize(count);
}

int HairScript::ActiveCount() const {
    int held = static_cast<int>(std::min(controlPoints.size(), colorsBase.size()));
    return std::clamp(nControlPointsActivated, 0, std::min(controlPointCount, held));
}

void HairScript::Start() {
    CacheLayers();
    EnsureArrays();
    GameManager* manager = GameManager::Instance();
    if (!game && manager) game = manager->game;
    if (!isClone && !isFromPrefab) {
        engine::Random& random = GetRandom();
        const float r = random.Value();
        if (isRubberBandHair) {
            GetTransform().SetPosition({0, 0, 0});
        } else {
            randomScale = random.Range(kRandomScaleMin, kRandomScaleMax);
            if (!isLoadedFromPreset) {
                hairColor = HairColor::brown;
                hairStyle = HairStyle::straight;
                mirrored = r > 0.5f;
                phase = random.Range(0.0f, 1.0f);
                length = isFacialHair ? random.Range(kFacialLengthMin, kFacialLengthMax) : kFreshScalpLength;
                brightnessOffset = random.Range(-1.0f, 1.0f);
            }
        }
        if (manager && isStubble) {
            baseTexture = manager->stubbleTexture;
            if (baseRenderer) baseRenderer->material = manager->stubbleMaterial;
        } else {
            RefreshTextures();
        }
        Refresh(true, false);
        if (!isLoadedFromPreset) ToolEffect(kStartSag);
    } else if (isFromPrefab) {
        RefreshTextures();
        Refresh(true, false);
    }
}

void HairScript::RefreshTextures() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    for (const LayerParts& layer : Layers())
        if (engine::Renderer* renderer = layer.renderer.Get()) renderer->material = manager->hairAtlasMaterial;
}

// ---------------------------------------------------------------- rebuild

void HairScript::Refresh(bool dontRandomize, bool extraRefresh) {
    // A rebuild asked for earlier in the frame happens first, as if it had run then;
    // a rebuild of the same kind is that rebuild (rebuilding twice changes nothing).
    if (refreshRequested_) {
        refreshRequested_ = false;
        if (!dontRandomize || extraRefresh) Refresh(true, false);
    }
    // A negative (or undefined) length draws as none.
    if (!(length >= 0)) length = 0;
    EnsureArrays();

    // Ribbon widths: wf for the first segment, wfb for the rest.
    wf = wfb = width;
    if (isClone) {
        wf = std::min(width * kCutPieceWidth, length / 3);
        wfb = wf;
    }
    // The customer's root farthest to the right measures how wide the head is.
    if (const HairOwner* owner = charScript.Get()) posMax = owner->posMax;
    float inset = pivotRate * kRootInsetPerPivot;
    // Front strands thin towards the sides of the head. Without a strand to the
    // right of the centre there is no measure of the sides: no thinning.
    if (!isBehindCharacter && posMax > 0) {
        float k = std::min(1.0f, kThinAtCentre - kThinToSides * std::fabs(poso) / posMax);
        wf *= k;
        wfb *= k;
        inset *= k;
    }
    // The drawn set's alpha says whether the strand is stubble; the secondary set keeps its own.
    const float alpha = isStubble ? kStubbleAlpha : 1.0f;
    for (auto* colors : {&colorsBase, &colorsShadow, &colorsHighlight})
        for (Color& c : *colors) c.a = alpha;
    // A short strand is never wider than its length allows.
    if (!isStubble) {
        wf = std::min(wf, length / 2);
        wfb = std::min(wfb, length / 1.25f);
    }
    if (isBajusz) {
        wf *= kMoustacheWidth;
        wfb *= kMoustacheWidth;
    } else if (isFacialHair) {
        wf *= kBeardWidth;
        wfb *= kBeardWidth;
    }
    // Colour painting while the colouring tool is on.
    bool painted = false;
    if (const HairColoringTool* tool = ColoringTool(); tool && tool->IsEnabled()) {
        PaintColors(*tool);
        painted = true;
    }
    // Back hair sorts behind the body on every layer.
    SetLayerSortFlag(&LayerSort::isBehindCharacter, isBehindCharacter);
    // Points in use for this length; every drawn strand has at least one.
    int target = 0;
    if (!isShaved && !isStubble) {
        float points = (length - 0.5f) / maxLength * static_cast<float>(controlPointCount);
        target = std::min(controlPointCount, static_cast<int>(std::min(points, kMaxSegmentIndex)) + 1);
    }
    // Colours go to the meshes only when they can have changed.
    bool uploadColors = target != ActiveCount() || painted || firstUpdate || length > prevLength;
    prevLength = length;
    GrowChain(target, uploadColors);
    const int active = ActiveCount();
    // A little life in a tool's rebuild.
    if (!dontRandomize) {
        engine::Random& random = GetRandom();
        const float dt = GetTime().deltaTime;
        for (int i = 0; i < active; ++i) {
            float a = random.Range(-1.0f, 1.0f);
            float b = random.Range(-1.0f, 1.0f);
            controlPoints[i].x += a * dt * kJitter;
            controlPoints[i].y += b * dt * kJitter;
        }
    }
    // Keep the points one segment apart, within a tolerance.
    const float segment = SegmentLength();
    for (int i = 0; i < active; ++i) {
        Vector3 prev = i == 0 ? Vector3{} : controlPoints[i - 1];
        Vector3 d = controlPoints[i] - prev;
        float d2 = d.SqrMagnitude();
        if (d2 > 0 && std::fabs(segment * segment - d2) > kSpacingTolerance * segment)
            controlPoints[i] = prev + d.Normalized() * segment;
    }
    // A strand without a base mesh still keeps its chain and colours up to date.
    if (baseMF) BuildMeshes(inset, uploadColors);
    // A rebuild schedules the collider for a later slot, after one slot of rest; an
    // extra rebuild leaves the schedule as it is, so a pending update runs next slot.
    if (!extraRefresh) {
        refreshCollider = true;
        refreshedLastFrame = true;
    } else {
        refreshedLastFrame = false;
    }
}

void HairScript::GrowChain(int target, bool& uploadColors) {
    const float segment = SegmentLength();
    Vector3 initial = GetTransform().LocalPosition();
    if (isBajusz) initial.y -= kMoustacheDroop;
    for (int w = ActiveCount(); w < target; ++w) {
        if (w == 0) {
            controlPoints[0] = initial.Normalized() * segment;
            continue;
        }
        if (w == 1)
            controlPoints[1] = controlPoints[0] + controlPoints[0].Normalized() * segment;
        else
            controlPoints[w] =
                controlPoints[w - 1] + (controlPoints[w - 1] - controlPoints[w - 2]).Normalized() * segment;
        for (auto* colors :
             {&colorsBase, &colorsShadow, &colorsHighlight, &scolorsBase, &scolorsShadow, &scolorsHighlight})
            (*colors)[w] = (*colors)[w - 1];
        uploadColors = true;
    }
    nControlPointsActivated = target;
}

const HairColoringTool* HairScript::ColoringTool() {
    const engine::SceneObject* root = game.Get();
    if (root != coloringToolOf_ || (root && !coloringTool_)) {
        coloringToolOf_ = root;
        coloringTool_ = root ? root->GetComponent<HairColoringTool>() : nullptr;
    }
    return coloringTool_.Get();
}

HairScript::PaintTargets HairScript::PaintTargetsOf(const GameManager& manager) const {
    using Type = GameManager::ColorType;
    const int index = static_cast<int>(hairColor);
    const Color B = manager.GetHairColor(index, Type::BASE);
    const Color S = manager.GetHairColor(index, Type::SHADOW);
    const Color H = manager.GetHairColor(index, Type::HIGHLIGHT);
    // Brightness varies per strand; back hair is darker, but for a ponytail: it
    // is drawn behind the head, yet hangs in the light beside it.
    const bool inShade = isBehindCharacter && !isRubberBandHair;
    const float v = brightnessOffset * kBrightnessReach - (inShade ? kBackHairDarkening : 0);
    PaintTargets targets;
    if (v > 0) {
        float c = std::min(v, 1.0f);
        targets.highlight = LerpColor(H, Color::White(), c);
        targets.base = LerpColor(B, targets.highlight, c);
        targets.shadow = LerpColor(S, targets.base, c);
    } else {
        float e = std::min(-v, 1.0f);
        float c2 = std::clamp(-v / 2, 0.0f, 1.0f);
        targets.base = LerpColor(B, S, e);
        targets.highlight = LerpColor(H, targets.base, e);
        targets.shadow = LerpColor(S, Color::Black(), c2);
    }
    return targets;
}

void HairScript::ColorWhole() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const PaintTargets targets = PaintTargetsOf(*manager);
    for (auto* base : {&colorsBase, &scolorsBase}) std::fill(base->begin(), base->end(), targets.base);
    for (auto* shadow : {&colorsShadow, &scolorsShadow}) std::fill(shadow->begin(), shadow->end(), targets.shadow);
    for (auto* highlight : {&colorsHighlight, &scolorsHighlight})
        std::fill(highlight->begin(), highlight->end(), targets.highlight);
}

void HairScript::PaintColors(const HairColoringTool& tool) {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const auto [targetB, targetS, targetH] = PaintTargetsOf(*manager);
    // Highlight-only painting recolours the drawn highlights and leaves the drawn
    // base and shadow as they were, so the child sees the streaks change.
    const bool onlyHighlight = manager->colorOnlyHighlight;

    // A null base or shadow set is left alone.
    auto paint = [&](std::vector<Color>* base, std::vector<Color>* shadow, std::vector<Color>& highlight) {
        auto blend = [&](std::size_t i, float t) {
            if (base) (*base)[i] = LerpColor((*base)[i], targetB, t);
            if (shadow) (*shadow)[i] = LerpColor((*shadow)[i], targetS, t);
            highlight[i] = LerpColor(highlight[i], targetH, t);
        };
        if (isShaved || isStubble) {
            if (base) (*base)[0] = targetB;
            if (shadow) (*shadow)[0] = targetS;
            highlight[0] = targetH;
            return;
        }
        const engine::SceneObject* particle = tool.coloringParticle.Get();
        if (!particle) return;
        const Vector3 brush = particle->transform.Position();
        const float dt = GetTime().deltaTime;
        const engine::Transform& tf = GetTransform();
        for (int i = 0, n = ActiveCount(); i < n; ++i) {
            Vector3 p = tf.TransformPoint(controlPoints[i]);
            float dx = p.x - brush.x, dy = p.y - brush.y;
            float q = dx * dx + dy * dy;
            if (q >= kBrushReachSquared) continue;
            blend(static_cast<std::size_t>(i), std::clamp((kBrushReachSquared - q) * dt * coloringSpeed, 0.0f, 1.0f));
        }
    };
    if (onlyHighlight)
        paint(nullptr, nullptr, colorsHighlight);
    else
        paint(&colorsBase, &colorsShadow, colorsHighlight);
    paint(&scolorsBase, &scolorsShadow, scolorsHighlight);
}

void HairScript::SetLayerSortFlag(bool LayerSort::*flag, bool value) {
    for (const LayerParts& layer : Layers())
        if (LayerSort* s = layer.sort.Get()) s->*flag = value;
}

// ---------------------------------------------------------------- sampling

void HairScript::GetValuesAtLength(float lengthPosition, Vector3& position, Vector3& direction, Vector3& normal) const {
    const float f = std::max(0.0f, lengthPosition / maxLength);
    const float s = std::min(f * static_cast<float>(controlPointCount), kMaxSegmentIndex);
    const int i = static_cast<int>(s);
    const int active = ActiveCount();
    Vector3 from, to;
    if (i == 0) {
        to = controlPoints.empty() ? Vector3{} : controlPoints[0];
    } else if (i < active) {
        from = controlPoints[i - 1];
        to = controlPoints[i];
    } else if (active > 1) {
        // Past the last point the chain goes on straight.
        from = controlPoints[active - 1];
        to = from + (from - controlPoints[active - 2]);
    } else if (active == 1) {
        from = controlPoints[0];
        to = controlPoints[0] * 2;
    }
    const float t = s - static_cast<float>(i);
    position = from + (to - from) * t;
    direction = from == to ? Vector3{1, 0, 0} : (to - from).Normalized();
    normal = {-direction.y, direction.x, -direction.z};
}

Vector3 HairScript::GetPositionAtLength(float lengthPosition) const {
    Vector3 p, d, n;
    GetValuesAtLength(lengthPosition, p, d, n);
    return p;
}

Vector3 HairScript::GetDirectionAtLength(float lengthPosition) const {
    Vector3 p, d, n;
    GetValuesAtLength(lengthPosition, p, d, n);
    return d;
}

Vector3 HairScript::GetNormalAtLength(float lengthPosition) const {
    Vector3 d = GetDirectionAtLength(lengthPosition);
    return {-d.y, d.x, -d.z};
}

Color HairScript::GetColorAtLength(float lengthPosition, GameManager::ColorType type, bool bSecondary) const {
    const std::vector<Color>* colors;
    switch (type) {
        case GameManager::ColorType::SHADOW:
            colors = bSecondary ? &scolorsShadow : &colorsShadow;
            break;
        case GameManager::ColorType::HIGHLIGHT:
            colors = bSecondary ? &scolorsHighlight : &colorsHighlight;
            break;
        default:
            colors = bSecondary ? &scolorsBase : &colorsBase;
            break;
    }
    if (colors->empty()) return Color::Clear();
    const float f = std::max(0.0f, lengthPosition / maxLength);
    const float s = std::min(f * static_cast<float>(controlPointCount), kMaxSegmentIndex);
    const int i = static_cast<int>(s);
    const float t = std::clamp(s - static_cast<float>(i), 0.0f, 1.0f);
    const int active = std::min(ActiveCount(), static_cast<int>(colors->size()));
    if (i > 0 && i < active) return LerpColor((*colors)[i - 1], (*colors)[i], t);
    if (i > 0 && active >= 1) return (*colors)[active - 1];
    return (*colors)[0];
}

}  // namespace game
