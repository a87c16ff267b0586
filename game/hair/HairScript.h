// HairScript: one strand of hair. A chain of control points in the strand's local
// space (the root is the origin, one segment of maxLength / controlPointCount
// between points) drawn as a ribbon of four layers (base, shadow, highlight and
// an optional solid one) that share the hair atlas and carry per-vertex colours.
// Rules a caller must know:
// - Tools never edit the meshes: they change fields, then call Refresh(false, false).
// - Only the first nControlPointsActivated points are in use; the rest keep their
//   old values and come back unchanged when the strand grows again.
// - Refresh allocates nothing once the strand's arrays exist; the collider takes
//   the new base mesh later, in the strand's own frame slot (Update).
// - Combing and morphing rebuild once, at the end of the frame (LateUpdate), however
//   many tools touch the strand in it; the points they moved are in place at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "game/core/GameManager.h"
#include "game/hair/HairLayer.h"
#include "game/hair/HairOwner.h"
#include "game/hair/LayerSort.h"

namespace game {

class HairColoringTool;

class HairScript : public engine::Component {
public:
    enum class HairStyle : std::int32_t {
        straight = 0,
        wavy = 1,
        curly = 2,
        braided = 3,
        braided2 = 4,
        rubberBand = 5
    };
    enum class HairColor : std::int32_t {
        black = 0,
        brown = 1,
        hazel = 2,
        blonde = 3,
        red = 4,
        purple = 5,
        blue = 6,
        green = 7,
        orange = 8,
        pink = 9
    };
    static constexpr int kHairColorCount = 10;

    HairColor hairColor = HairColor::black;
    HairStyle hairStyle = HairStyle::straight;
    // The tool root (GameManager.game); filled from the manager when none.
    engine::Handle<engine::SceneObject> game;
    bool isClone = false;           // a cut-off piece falling away
    bool isFromPrefab = false;      // made by copying another strand
    bool isRubberBandHair = false;  // one of the two ponytail strands
    bool ponyTailLeft = false;
    bool ponyTailRight = false;
    bool isFacialHair = false;
    bool isBajusz = false;  // moustache
    engine::Handle<engine::SceneObject> hairBase, hairHighlight, hairShadow, solid;
    float phase = 0;  // drawn when the strand wakes
    float coloringSpeed = 10;
    bool isBehindCharacter = false;
    float randomScale = 0;  // drawn when the strand wakes and at start; not read
    float pivotRate = 0.2f;
    float combTimer = 0;
    float width = 0.5f;
    float length = 1;
    float brightnessOffset = 0;  // drawn when the strand wakes
    bool isStubble = false;
    bool isShaved = false;
    bool isFirstRow = false;
    std::int32_t row = 0, column = 0;
    engine::TextureRef baseTexture, shadowTexture, highlightTexture, solidTexture;
    float gravityTimer = 0;
    bool mirrored = false;  // drawn when the strand wakes
    bool isLoadedFromPreset = false;
    std::vector<engine::Vector3> controlPoints;
    std::vector<engine::Color> colorsBase, colorsShadow, colorsHighlight;
    std::vector<engine::Color> scolorsBase, scolorsShadow, scolorsHighlight;
    std::int32_t controlPointCount = 10;
    float maxLength = 10;
    std::int32_t nControlPointsActivated = 0;
    bool extraDebugLog = false;
    engine::Vector3 lastMorphPosition;
    float lastMorphRange = 0;
    float morphed = 0;
    float offset = 0;
    bool firstUpdate = true;
    bool refreshedLastFrame = false;
    bool refreshCollider = false;
    std::int32_t frame = 0;
    float prevLength = -1;
    float poso = 0;
    float posMax = 1;
    bool isCut = false;
    float remainingSize = 1;
    float wf = 0, wfb = 0;
    engine::Vector2 uvInfo;
    engine::Handle<engine::MeshFilter> baseMF, shadowMF, HighLightMF, solidMF;
    engine::Handle<engine::MeshRenderer> baseMR, shadowMR, highLightMR, solidMR;
    engine::Handle<engine::MeshCollider> baseMC;
    engine::Handle<LayerSort> baseLS, shadowLS, highLightLS, solidLS;
    engine::Handle<engine::Renderer> baseRenderer, shadowRenderer, highLightRenderer, solidRenderer;
    engine::Handle<HairOwner> charScript;

    // One layer's object and the parts cached from it. The named fields above
    // hold them; this reaches them by layer.
    struct LayerParts {
        engine::Handle<engine::SceneObject>& object;
        engine::Handle<engine::MeshFilter>& filter;
        engine::Handle<engine::MeshRenderer>& meshRenderer;
        engine::Handle<LayerSort>& sort;
        engine::Handle<engine::Renderer>& renderer;
    };
    // The four layers, indexed by HairLayer.
    std::array<LayerParts, kHairLayerCount> Layers();
    LayerParts Layer(HairLayer layer) { return Layers()[static_cast<std::size_t>(layer)]; }

    // Rebuilds the strand from its fields. dontRandomize false jitters the active
    // points a little first; extraRefresh true leaves the collider as it is.
    void Refresh(bool dontRandomize, bool extraRefresh);
    // The shared atlas material on all four layers.
    void RefreshTextures();

    // Samples the chain at a length from the root (local space).
    void GetValuesAtLength(float lengthPosition, engine::Vector3& position, engine::Vector3& direction,
                           engine::Vector3& normal) const;
    engine::Vector3 GetPositionAtLength(float lengthPosition) const;
    engine::Vector3 GetDirectionAtLength(float lengthPosition) const;
    engine::Vector3 GetNormalAtLength(float lengthPosition) const;
    engine::Color GetColorAtLength(float lengthPosition, GameManager::ColorType type, bool bSecondary) const;

    // Colours every point of both colour sets in hairColor, as a full coat of the
    // colour brush leaves it. Takes effect at the next Refresh.
    void ColorWhole();

    // Disturbs the strand: it sags for a random 0.5 to 2 times `strength` seconds.
    void ToolEffect(float strength);
    // Marks the strand combed for `time` seconds; it rebuilds at the frame's end.
    void CombDetect(float time);
    bool IsCombed() const { return combTimer > 0; }
    // Pushes the active points within `range` of a world centre by a world offset;
    // the strand rebuilds at the frame's end.
    void Morph(engine::Vector3 centre, engine::Vector3 offsetWorld, float range, float strength, float spread);
    // The length along the strand at which a cut through a world point falls.
    float GetCutSize(engine::Vector3 point) const;
    // Takes the source's shape, colours, style and layer textures.
    void CopyFrom(const HairScript& source);
    // Records the root's horizontal position and raises the customer's posMax to it.
    void UpdatePoso();

    // Control points in use, never more than the arrays hold.
    int ActiveCount() const;
    float SegmentLength() const { return maxLength / static_cast<float>(controlPointCount); }
    // Collider work falls on this strand's frames only (neighbours take turns).
    bool IsColliderSlot(int frameNumber) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The rebuild combing and morphing asked for in this frame.
    void LateUpdate() override;

private:
    void CacheLayers();
    void EnsureArrays();
    const HairColoringTool* ColoringTool();
    // The colours the brush moves this strand towards: hairColor, lightened or
    // darkened by the strand's brightness.
    struct PaintTargets {
        engine::Color base, shadow, highlight;
    };
    PaintTargets PaintTargetsOf(const GameManager& manager) const;
    void PaintColors(const HairColoringTool& tool);
    void GrowChain(int target, bool& uploadColors);
    void BuildMeshes(float inset, bool uploadColors);
    void MapLayerUV(HairLayer layer);
    const std::vector<engine::Color>& MeshColors(HairLayer layer) const;
    // `keepLayout`: the mesh already holds this ribbon's texture coordinates and
    // triangles (same RibbonLayout, untouched since our last upload).
    void Upload(HairLayer layer, engine::MeshFilter& filter, bool uploadColors, bool keepLayout);
    // The layer's mesh is as our last upload left it.
    bool AsUploaded(HairLayer layer, const engine::MeshFilter& filter) const;
    void SetVisibility();
    void SetLayerSortFlag(bool LayerSort::*flag, bool value);

    // Rebuild scratch, kept between rebuilds so that Refresh allocates nothing.
    struct Sample {
        engine::Vector3 position, direction, normal;
    };
    std::vector<Sample> samples_;
    std::vector<Sample> smoothed_;
    std::vector<float> sampleLengths_;
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector2> rawUV_;
    std::vector<engine::Vector2> layerUV_;
    std::vector<int> triangles_;
    std::vector<engine::Color> meshBaseColors_, meshShadowColors_, meshHighlightColors_;
    // What a ribbon's texture coordinates and triangles follow from.
    struct RibbonLayout {
        int samples = -1;
        bool mirrored = false, isClone = false, isStubble = false;
        HairStyle style = HairStyle::straight;
        float remainingSize = 0;
        bool operator==(const RibbonLayout&) const = default;
    };
    RibbonLayout uploadedLayout_;
    // Each layer's mesh as the last upload left it: a mesh still at that version
    // holds the texture coordinates and triangles of uploadedLayout_.
    struct Uploaded {
        std::weak_ptr<engine::Mesh> mesh;
        unsigned version = 0;
    };
    std::array<Uploaded, kHairLayerCount> uploaded_;

    // Combing or morphing asked for Refresh(true, false) at the frame's end.
    bool refreshRequested_ = false;

    engine::Handle<HairColoringTool> coloringTool_;
    const engine::SceneObject* coloringToolOf_ = nullptr;
};

}  // namespace game
