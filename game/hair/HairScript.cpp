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

engine::Color LerpColor(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

}  // namespace

// ---------------------------------------------------------------- start-up

void HairScript::Awake() {
    // The look a strand has before anything sets it (cut pieces keep these).
    engine::Random& random = GetRandom();
    phase = random.Range(0.0f, 1.0f);
    randomScale = random.Range(0.15f, 0.25f);
    brightnessOffset = random.Range(-1.0f, 1.0f);
    mirrored = random.Value() > 0.5f;
    CacheLayers();
    EnsureArrays();
}

void HairScript::CacheLayers() {
    auto cache = [](const engine::Handle<engine::SceneObject>& layer, engine::Handle<engine::MeshFilter>& mf,
                    engine::Handle<engine::MeshRenderer>& mr, engine::Handle<LayerSort>& ls,
                    engine::Handle<engine::Renderer>& renderer) {
        engine::SceneObject* o = layer.Get();
        mf = o ? o->GetComponent<engine::MeshFilter>() : nullptr;
        mr = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
        ls = o ? o->GetComponent<LayerSort>() : nullptr;
        renderer = o ? o->GetComponent<engine::Renderer>() : nullptr;
    };
    cache(hairBase, baseMF, baseMR, baseLS, baseRenderer);
    cache(hairShadow, shadowMF, shadowMR, shadowLS, shadowRenderer);
    cache(hairHighlight, HighLightMF, highLightMR, highLightLS, highLightRenderer);
    cache(solid, solidMF, solidMR, solidLS, solidRenderer);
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
            randomScale = random.Range(0.15f, 0.25f);
            if (!isLoadedFromPreset) {
                hairColor = HairColor::brown;
                hairStyle = HairStyle::straight;
                mirrored = r > 0.5f;
                phase = random.Range(0.0f, 1.0f);
                length = isFacialHair ? random.Range(3.0f, 5.0f) : 1.0f;
                brightnessOffset = random.Range(-1.0f, 1.0f);
            }
        }
        if (manager) {
            if (isStubble) {
                baseTexture = manager->stubbleTexture;
                if (baseRenderer) baseRenderer->material = manager->stubbleMaterial;
            } else {
                for (auto* r : {&baseRenderer, &shadowRenderer, &highLightRenderer, &solidRenderer})
                    if (*r) (*r)->material = manager->hairAtlasMaterial;
            }
        }
        Refresh(true, false);
        if (!isLoadedFromPreset) gravityTimer = random.Range(0.5f, 2.0f) * 0.25f;
    } else if (isFromPrefab) {
        RefreshTextures();
        Refresh(true, false);
    }
}

void HairScript::RefreshTextures() {
    if (!baseRenderer && !shadowRenderer && !highLightRenderer && !solidRenderer) return;
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    for (auto* r : {&baseRenderer, &shadowRenderer, &highLightRenderer, &solidRenderer})
        if (*r) (*r)->material = manager->hairAtlasMaterial;
}

// ---------------------------------------------------------------- rebuild

void HairScript::Refresh(bool dontRandomize, bool extraRefresh) {
    // 1. A negative (or undefined) length draws as none.
    if (!(length >= 0)) length = 0;
    EnsureArrays();

    // 2. Ribbon widths; a falling piece is a little narrower.
    wf = wfb = width;
    if (isClone) {
        wf = std::min(width * 0.75f, length / 3);
        wfb = wf;
    }
    // 3.
    if (const HairOwner* owner = charScript.Get()) posMax = owner->posMax;
    // 4. Root inset.
    float inset = pivotRate * 1.25f;
    // 5. Front strands thin towards the sides of the head. Without a strand to the
    //    right of the centre there is no measure of the sides: no thinning.
    if (!isBehindCharacter && posMax > 0) {
        float k = std::min(1.0f, 1.2f - 0.65f * std::fabs(poso) / posMax);
        wf *= k;
        wfb *= k;
        inset *= k;
    }
    // 6. Alpha of the drawn set.
    const float alpha = isStubble ? 0.6f : 1.0f;
    for (auto* colors : {&colorsBase, &colorsShadow, &colorsHighlight})
        for (Color& c : *colors) c.a = alpha;
    // 7.
    if (!isStubble) {
        wf = std::min(wf, length / 2);
        wfb = std::min(wfb, length / 1.25f);
    }
    // 8.
    if (isBajusz) {
        wf *= 0.55f;
        wfb *= 0.55f;
    } else if (isFacialHair) {
        wf *= 0.85f;
        wfb *= 0.85f;
    }
    // 9. Colour painting while the colouring tool is on.
    bool painted = false;
    if (const HairColoringTool* tool = ColoringTool(); tool && tool->IsEnabled()) {
        PaintColors(*tool);
        painted = true;
    }
    // 10.
    SetLayerSortFlag(&LayerSort::isBehindCharacter, isBehindCharacter);
    // 11. Points in use for this length; every drawn strand has at least one.
    int target = 0;
    if (!isShaved && !isStubble) {
        float points = (length - 0.5f) / maxLength * static_cast<float>(controlPointCount);
        target = std::min(controlPointCount, static_cast<int>(std::min(points, kMaxSegmentIndex)) + 1);
    }
    // 12. Colours go to the meshes only when they can have changed.
    bool uploadColors = target != ActiveCount() || painted || firstUpdate || length > prevLength;
    prevLength = length;
    // 13.
    GrowChain(target, uploadColors);
    const int active = ActiveCount();
    // 14. A little life in a tool's rebuild.
    if (!dontRandomize) {
        engine::Random& random = GetRandom();
        const float dt = GetTime().deltaTime;
        for (int i = 0; i < active; ++i) {
            float a = random.Range(-1.0f, 1.0f);
            float b = random.Range(-1.0f, 1.0f);
            controlPoints[i].x += a * dt * 0.5f;
            controlPoints[i].y += b * dt * 0.5f;
        }
    }
    // 15. Keep the points one segment apart, within a tolerance.
    const float segment = SegmentLength();
    for (int i = 0; i < active; ++i) {
        Vector3 prev = i == 0 ? Vector3{} : controlPoints[i - 1];
        Vector3 d = controlPoints[i] - prev;
        float d2 = d.SqrMagnitude();
        if (d2 > 0 && std::fabs(segment * segment - d2) > 0.1f * segment)
            controlPoints[i] = prev + d.Normalized() * segment;
    }
    // 16.
    if (baseMF) BuildMeshes(inset, uploadColors);
    // 17.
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
    if (isBajusz) initial.y -= 10;  // moustache hair points down
    for (int w = ActiveCount(); w < target; ++w) {
        if (w == 0) {
            controlPoints[0] = initial.Normalized() * segment;
            continue;
        }
        if (w == 1)
            controlPoints[1] = controlPoints[0] + controlPoints[0].Normalized() * segment;
        else
            controlPoints[w] = controlPoints[w - 1] + (controlPoints[w - 1] - controlPoints[w - 2]).Normalized() * segment;
        for (auto* colors : {&colorsBase, &colorsShadow, &colorsHighlight, &scolorsBase, &scolorsShadow, &scolorsHighlight})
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

void HairScript::PaintColors(const HairColoringTool& tool) {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    using Type = GameManager::ColorType;
    const int index = static_cast<int>(hairColor);
    const Color B = manager->GetHairColor(index, Type::BASE);
    const Color S = manager->GetHairColor(index, Type::SHADOW);
    const Color H = manager->GetHairColor(index, Type::HIGHLIGHT);
    // Brightness varies per strand; back hair is darker.
    const float v = brightnessOffset * 0.25f - (isBehindCharacter ? 0.75f : 0);
    Color targetB, targetS, targetH;
    if (v > 0) {
        float c = std::min(v, 1.0f);
        targetH = LerpColor(H, Color::White(), c);
        targetB = LerpColor(B, targetH, c);
        targetS = LerpColor(S, targetB, c);
    } else {
        float e = std::min(-v, 1.0f);
        float c2 = std::clamp(-v / 2, 0.0f, 1.0f);
        targetB = LerpColor(B, S, e);
        targetH = LerpColor(H, targetB, e);
        targetS = LerpColor(S, Color::Black(), c2);
    }
    const bool drawnToo = !manager->colorOnlyHighlight;

    auto paint = [&](std::vector<Color>& base, std::vector<Color>& shadow, std::vector<Color>& highlight) {
        if (isShaved || isStubble) {
            base[0] = targetB;
            shadow[0] = targetS;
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
            if (q >= 2) continue;
            float t = std::clamp((2 - q) * dt * coloringSpeed, 0.0f, 1.0f);
            base[i] = LerpColor(base[i], targetB, t);
            shadow[i] = LerpColor(shadow[i], targetS, t);
            highlight[i] = LerpColor(highlight[i], targetH, t);
        }
    };
    if (drawnToo) paint(colorsBase, colorsShadow, colorsHighlight);
    paint(scolorsBase, scolorsShadow, scolorsHighlight);
}

void HairScript::SetLayerSortFlag(bool LayerSort::*flag, bool value) {
    for (auto* ls : {&baseLS, &shadowLS, &highLightLS, &solidLS})
        if (LayerSort* s = ls->Get()) s->*flag = value;
}

// ---------------------------------------------------------------- sampling

void HairScript::GetValuesAtLength(float lengthPosition, Vector3& position, Vector3& direction,
                                   Vector3& normal) const {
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
        case GameManager::ColorType::SHADOW: colors = bSecondary ? &scolorsShadow : &colorsShadow; break;
        case GameManager::ColorType::HIGHLIGHT: colors = bSecondary ? &scolorsHighlight : &colorsHighlight; break;
        default: colors = bSecondary ? &scolorsBase : &colorsBase; break;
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
