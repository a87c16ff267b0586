// HairGenerator: lays out one hair root of a customer (front scalp hair, lower
// layer, back hair or moustache/beard) as rows x columns of strands on concentric
// arcs around its own position, shapes the hairline and fills each new strand from
// the loaded style, or leaves it to randomise itself when there is no record.
// Rules a caller must know:
// - Placement is deterministic: the same settings give the same roots in the same
//   order, strand k = column + (hairNumber + 1) x row. That index ties a strand to
//   its saved record, so records must come in that order.
// - The customer (a HairOwner among the generator's parents) gets every new strand
//   appended to its generatedHair; strands become children of the generator.
// - Generate_Rev / Generate run once per customer, from its start-up, after the
//   style has been loaded; each keeps its own copy of the inputs it is given.
// - With the revised records the raw arrays are shared by the four generators:
//   this one reads slots rawOffset, rawOffset + 1, ... of them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "game/hair/HairScript.h"
#include "game/persistence/SaveRecords.h"

namespace game {

class HairGenerator : public engine::Component {
public:
    using SaveObject_Rev = persistence::SaveObject_Rev;
    using SaveObject = persistence::SaveObject;
    using ColorState = persistence::ColorState;
    using SaveData_RawHairData = persistence::SaveData_RawHairData;

    // The strand template to instantiate (normally GameManager.hairPiece).
    engine::TemplateRef hairToInstance;
    // The tool root, copied into every new strand's `game` (set on customer creation).
    engine::Handle<engine::SceneObject> gameReferance;
    // The colour of the two rubber-band strands.
    HairScript::HairColor hairColor = HairScript::HairColor::black;
    // Strands of this root are drawn behind the body.
    bool backHair = false;
    // Columns - 1: each row has hairNumber + 1 strands, columns 0 ... hairNumber.
    std::int32_t hairNumber = 0;
    std::int32_t rows = 0;
    // The row arcs span 2 pi / circleFill radians (2: a half circle).
    float circleFill = 2;
    // Starting radii; the horizontal reach of a root uses radiusY, the height radiusX.
    float radiusX = 2.2f, radiusY = 2.2f;
    // Radius decrease per row (the first row already sits one step inside).
    float rowDeltaX = 0.1f, rowDeltaY = 0.2f;
    // Request: lay out the strands once on the next frame (an authoring aid).
    bool spawnInCircle = false;
    // Loading stores the records but creates no strands.
    bool dontInstantiate = false;
    // Authored with the template; nothing reads it (ponytails come from CreateRubberBandHair).
    bool createRubberBandHair = false;
    // The two ponytail strands, once created.
    engine::Handle<engine::SceneObject> rubberLeft, rubberRight;
    bool isFacialHair = false;  // a beard: strands start shaved
    bool isMustache = false;
    // Keep the generator turned by eulerOffset degrees about the view axis, every frame.
    bool eulerOffsetActive = false;
    float eulerOffset = 0;

    // Hairline shaping, in columns: the central range (a dip of the hairline with a
    // flat peak) and the two side ranges that pull the ends of a row inward.
    std::int32_t offsetRange = 20, rightOffsetRange = 8, leftOffsetRange = 8, peakOffSetRange = 2;
    // First and last column of the central range (computed by SetOffsetNumbers; an
    // authored offsetStartIndex shifts the range).
    std::int32_t offsetStartIndex = 0, offSetEndIndex = 0;
    // Inward shift of the side ranges, for facial hair.
    std::int32_t shiftRightOffsetBy = 0, shiftLeftOffsetBy = 0;
    // Largest hairline offsets: the dip's depth and the two side pulls.
    float hairOffsetVertical = 0.1f, hairOffsetHorRight = 0.1f, hairOffsetHorLeft = 0.1f;
    // Read by the head-bone follower that keeps the moustache on the mouth.
    float mustacheOffsetHorizontal = 0, mustacheOffsetVertical = 0;
    // Running step counter of the shaping, shared by the three shapes.
    std::int32_t hairOffsetCounter = 0;
    // Last step size used by the side shaping.
    float step = 0;
    // Enables the hairline shaping.
    bool test = false;
    // Last vertical offset applied in the central range; becomes the strand's `offset`.
    float tempOffsetToTest = 0;
    // Enables the small extra lowering of rows 2 and 3.
    bool hairlineTest = false;

    // The last row (for a moustache: the first) uses the custom values below.
    bool isLastRowCustom = false;
    float customRadiusXModifier = 0.25f, customRadiusYModifier = 0.25f;
    float customRowDeltaX = 0.1f, customRowDeltaY = 0.2f;
    std::int32_t customOffsetRange = 20, customRightOffsetRange = 8, customLeftOffsetRange = 8,
                 customPeakOffSetRange = 2;
    float customHairOffsetVertical = 0.1f, customHairOffsetHorRight = 0.1f, customHairOffsetHorLeft = 0.1f;
    // In the custom last row, columns within this many columns of the central
    // range's ends get their dip scaled by the modifier.
    float verOffsetOnSidesRange = 0, verOffsetOnSidesModifier = 0;
    // A moustache's starting radii, kept after its first row for the later rows.
    float tempRadiusX = 0, tempRadiusY = 0;

    // The style being applied: revised records with the raw arrays, or old records.
    // At most one of the two record lists is set; none means fresh strands.
    std::optional<std::vector<SaveObject_Rev>> loadedHairObjects_Rev;
    std::optional<std::vector<SaveObject>> loadedHairObjects;
    std::optional<SaveData_RawHairData> loadedRawData;
    // Slot of this generator's first strand in the raw arrays.
    std::int32_t rawOffset = 0;

    // Stores the revised records, the raw arrays and this generator's first raw
    // slot (dropping any old records); unless dontInstantiate, lays out the strands.
    void Generate_Rev(std::vector<SaveObject_Rev> records, SaveData_RawHairData raw, std::int32_t offset);
    // Stores the old records (dropping any revised inputs); unless dontInstantiate,
    // lays out the strands.
    void Generate(std::vector<SaveObject> records);

    // Creates rows x (n + 1) strands on arcs around a world centre, applying the
    // stored records. n is the number of columns - 1 (hairNumber).
    void CreateHairAroundPoint(std::int32_t n, engine::Vector3 centre, float radiusX, float radiusY);
    // Gives the central range the parity of a row of n + 1 strands and centres it
    // (custom: from the custom ranges and offsets, which replace the live ones).
    void SetOffsetNumbers(std::int32_t n, bool calledForCustomRow);

    // Creates the two ponytail strands, hidden (shaved) until the rubber-band tool
    // raises them. Called by the customer's authored events.
    void CreateRubberBandHair();
    // Makes the left / right ponytail strand a full ponytail, if it exists.
    void SetRubberBandHair();
    void SetRubberBandHairRight();

    void Update() override;

private:
    // The vertical and horizontal hairline shaping of one root (only with `test`).
    void ShapeHairline(std::int32_t n, std::int32_t r, std::int32_t c, engine::Vector3& root);
    // Copies the record of strand k into it, with the two data warnings.
    void ApplyRecord(HairScript& strand, std::int32_t k, std::int32_t r, std::int32_t c);
    void ApplyRevised(HairScript& strand, const SaveObject_Rev& record, std::int32_t k);
    void ApplyOld(HairScript& strand, const SaveObject& record);
    HairScript* MakeRubberBandStrand(bool right);
};

}  // namespace game
