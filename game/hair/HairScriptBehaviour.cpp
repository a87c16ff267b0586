// The strand between rebuilds: the staggered collider slot, facing, sagging after
// a disturbance, retiring fallen cut pieces, and the operations tools call.
#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"
#include "game/hair/HairScript.h"

namespace game {

namespace {

using engine::Vector3;

// Below this frame rate collider work is spread over four frames instead of two.
constexpr float kSlowFrameRate = 25;
// Cut pieces that fall below this world height are out of view.
constexpr float kFallenY = -15;
// A disturbed strand sags for a random share of the disturbance's strength, in seconds.
constexpr float kSagMin = 0.5f, kSagMax = 2;
// How hard a sag pulls the points down, per second of sag left.
constexpr float kSagPull = 2;
// Strands of this generator row drop their solid layer while they point up, as
// the authored look of the head has it.
constexpr int kRowWithoutUpSolid = 3;
// A morph moves the root end this share of what it moves the tip.
constexpr float kMorphAtRoot = 0.2f;
// How far a morph carries the points per unit of offset and strength.
constexpr float kMorphReach = 2.5f;
// A morphed strand counts as recently morphed for this many frames.
constexpr float kMorphedFrames = 4;
// A cut falls a little closer to the root than the nearest points say, so the
// scissors always take something off.
constexpr float kCutTowardRoot = 0.1f;

float AngleDegrees(Vector3 v) { return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg; }

}  // namespace

bool HairScript::IsColliderSlot(int frameNumber) const {
    const float smooth = GetTime().smoothDeltaTime;
    const bool slow = smooth > 0 && 1.0f / smooth < kSlowFrameRate;
    const int period = slow ? 4 : 2;
    auto mod = [period](int v) { return ((v % period) + period) % period; };
    return mod(row + column) == mod(frameNumber);
}

void HairScript::Update() {
    const float dt = GetTime().deltaTime;
    // The collider takes the base mesh only once the strand has rested for a slot.
    if (IsColliderSlot(frame)) {
        if (refreshedLastFrame) {
            refreshedLastFrame = false;
        } else if (refreshCollider) {
            if (engine::MeshCollider* collider = baseMC.Get()) {
                if (isClone)
                    collider->SetEnabled(false);
                else if (const engine::MeshFilter* filter = baseMF.Get())
                    collider->SetSharedMesh(filter->mesh);
            }
            refreshCollider = false;
        }
    }
    ++frame;
    morphed -= dt;
    if (!game)
        if (const GameManager* manager = GameManager::Instance()) game = manager->game;
    if (combTimer > 0) combTimer = std::max(0.0f, combTimer - dt);
    // Facing, for the draw order: does the strand point away from the head's centre
    // (up) or hang? Beards face the other way round.
    float a = AngleDegrees(GetTransform().LocalPosition()) -
              AngleDegrees(controlPoints.empty() ? Vector3{} : controlPoints[0]) + 90;
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    const bool up = a > 0;
    SetLayerSortFlag(&LayerSort::isUpFacing, isFacialHair && !isBajusz ? !up : up);
    if (engine::SceneObject* s = solid.Get()) s->SetActive(!(up && row == kRowWithoutUpSolid));
    // Sag, strongest right after the disturbance; the rebuild's spacing rule
    // turns the pull into a swing about the root. A rebuild a tool asked for
    // comes first, so that the pull starts from the spaced points.
    if (gravityTimer > 0) {
        if (refreshRequested_) Refresh(true, false);
        gravityTimer = std::max(0.0f, gravityTimer - dt);
        for (int i = 0, n = ActiveCount(); i < n; ++i) controlPoints[i].y -= kSagPull * dt * gravityTimer;
        if (IsColliderSlot(frame)) Refresh(true, false);
    }
    // From the second frame on, colours go to the meshes only when they can have changed.
    firstUpdate = false;
    if (isClone && GetTransform().Position().y < kFallenY) GetObject().SetActive(false);
}

void HairScript::LateUpdate() {
    if (refreshRequested_) Refresh(true, false);
}

void HairScript::ToolEffect(float strength) { gravityTimer = GetRandom().Range(kSagMin, kSagMax) * strength; }

void HairScript::CombDetect(float time) {
    combTimer = time;
    refreshRequested_ = true;
}

void HairScript::Morph(Vector3 centre, Vector3 offsetWorld, float range, float strength, float spread) {
    // A second push in one frame starts from the points the first one's rebuild spaced.
    if (refreshRequested_) Refresh(true, false);
    lastMorphPosition = centre;
    lastMorphRange = range;
    const engine::Transform& tf = GetTransform();
    const Vector3 c = tf.InverseTransformPoint(centre);
    const Vector3 o = tf.InverseTransformDirection(offsetWorld);
    const float dt = GetTime().deltaTime;
    const int active = ActiveCount();
    bool any = false;
    for (int i = 0; i < active; ++i) {
        Vector3& p = controlPoints[i];
        // The centre's depth does not count: a point's own depth does.
        float dx = p.x - c.x, dy = p.y - c.y;
        if (dx * dx + dy * dy + p.z * p.z >= range * range) continue;
        any = true;
        // Weak near the root, full at the tip.
        float share = static_cast<float>(i + 1) / static_cast<float>(active);
        float g = share * share * (1 - kMorphAtRoot) + kMorphAtRoot;
        p.x += o.x * g * kMorphReach * strength;
        p.y += o.y * g * kMorphReach * strength;
        p.x += (p.x - c.x) * dt * spread;
        p.y += (p.y - c.y) * dt * spread;
        p.z += p.z * dt * spread;
    }
    if (!any) return;
    refreshRequested_ = true;
    morphed = dt * kMorphedFrames;
}

float HairScript::GetCutSize(Vector3 point) const {
    const engine::Transform& tf = GetTransform();
    const Vector3 p = tf.InverseTransformPoint(point);
    int a = 0, b = 0;
    float da = 1000, db = 1000;
    for (int i = 0, n = ActiveCount(); i < n; ++i) {
        float d = (controlPoints[i] - p).SqrMagnitude();
        if (d < da) {
            b = a;
            db = da;
            a = i;
            da = d;
        } else if (d < db) {
            b = i;
            db = d;
        }
    }
    if (a == 0 && b == 0) return Vector3::Distance(point, tf.Position());
    const float segment = SegmentLength();
    const float la = segment * static_cast<float>(a + 1), lb = segment * static_cast<float>(b + 1);
    // Two points on the cut itself: the weights are undefined, take the middle.
    if (da + db <= 0) return (la + lb) / 2 - kCutTowardRoot;
    return (db * la + da * lb) / (da + db) - kCutTowardRoot;
}

void HairScript::CopyFrom(const HairScript& source) {
    width = source.width;
    length = source.length;
    nControlPointsActivated = source.nControlPointsActivated;
    maxLength = source.maxLength;
    hairColor = source.hairColor;
    hairStyle = source.hairStyle;
    isCut = source.isCut;
    const std::size_t count = static_cast<std::size_t>(std::max(0, controlPointCount));
    auto copy = [count](auto& to, const auto& from) {
        to.assign(count, {});
        std::copy_n(from.begin(), std::min(count, from.size()), to.begin());
    };
    copy(controlPoints, source.controlPoints);
    copy(colorsBase, source.colorsBase);
    copy(colorsShadow, source.colorsShadow);
    copy(colorsHighlight, source.colorsHighlight);
    copy(scolorsBase, source.scolorsBase);
    copy(scolorsShadow, source.scolorsShadow);
    copy(scolorsHighlight, source.scolorsHighlight);
    isBehindCharacter = source.isBehindCharacter;
    isStubble = source.isStubble;
    baseTexture = source.baseTexture;
    shadowTexture = source.shadowTexture;
    highlightTexture = source.highlightTexture;
    solidTexture = source.solidTexture;
    firstUpdate = true;
    refreshedLastFrame = false;
}

void HairScript::UpdatePoso() {
    if (!charScript) charScript = GetComponentInParent<HairOwner>();
    poso = GetTransform().LocalPosition().x;
    if (HairOwner* owner = charScript.Get(); owner && poso > owner->posMax) owner->posMax = poso;
}

}  // namespace game
