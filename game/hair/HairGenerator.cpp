/*
 * Builds rows of hair strands along an arc and fills them from save records when some are loaded.
 * Generate and Generate_Rev store one record format, drop the other and start
 * CreateHairAroundPoint. That method places a root, lets ShapeHairline bend it when `test` is set,
 * instantiates the strand and passes it to ApplyRecord with a running number. Columns have to be
 * visited in ascending order, because ShapeHairline keeps its ramp counter between calls. Ponytail
 * strands take a separate path: they are made short and lengthened by a later call.
 */
#include "game/hair/HairGenerator.h"

#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "engine/Quaternion.h"
#include "game/hair/HairOwner.h"

namespace game {

namespace {

constexpr int kSavedPoints = persistence::SaveData_RawHairData::kControlPoints;

// Comparing with 0 and not with 1 covers negative values too: -3 % 2 is -1.
bool IsOdd(std::int32_t v) { return v % 2 != 0; }

// Fresh point and colour arrays of a loaded strand: ten points at the root, every
// colour zero (a loaded record then sets what it holds).
void ResetArrays(HairScript& strand) {
    strand.controlPoints.assign(kSavedPoints, engine::Vector3{});
    for (auto* colors : {&strand.colorsBase, &strand.colorsShadow, &strand.colorsHighlight, &strand.scolorsBase,
                         &strand.scolorsShadow, &strand.scolorsHighlight})
        colors->assign(kSavedPoints, engine::Color::Clear());
}

// Serves both record formats, which name these fields alike; points and colours are stored
// differently and are left to the callers. A colour number out of range leaves the strand's
// present colour in place.
template <class Record>
void CopyFields(HairScript& strand, const Record& record) {
    strand.isLoadedFromPreset = true;
    // The colour number comes back too: the next save writes it again, and a strand
    // left with the template's colour would turn every saved colour black.
    if (record.color >= 0 && record.color < HairScript::kHairColorCount)
        strand.hairColor = static_cast<HairScript::HairColor>(record.color);
    strand.hairStyle = static_cast<HairScript::HairStyle>(record.style);
    strand.length = record.length;
    strand.width = record.width;
    strand.isCut = record.isCut;
    strand.brightnessOffset = record.brightnessOffset;
    strand.phase = record.phase;
    strand.mirrored = record.mirrored;
    strand.isShaved = record.isShaved;
    strand.isStubble = record.isStubble;
    strand.isRubberBandHair = record.isRubberBandHair;
    strand.ponyTailLeft = record.ponyTailLeft;
    strand.ponyTailRight = record.ponyTailRight;
    strand.isFacialHair = record.isFacialHair;
    strand.nControlPointsActivated = record.cpcount;
}

template <class Record>
void WarnIfMisplaced(const Record& record, std::int32_t r, std::int32_t c) {
    // This only reports. The caller still applies the record, since the running number decides
    // which strand gets it, not the stored row and column.
    if (record.row != r || record.column != c)
        engine::Log::Warning("Hair Inconsistency: Row:{}-{} Column:{}-{}", r, record.row, c, record.column);
}

}  // namespace

// `offset` is the raw slot of the first record: with an offset of 40, strand 3 reads slot 43.
void HairGenerator::Generate_Rev(std::vector<SaveObject_Rev> records, SaveData_RawHairData raw, std::int32_t offset) {
    loadedHairObjects.reset();
    loadedHairObjects_Rev = std::move(records);
    loadedRawData = std::move(raw);
    rawOffset = offset;
    // With dontInstantiate set, the records are only stored and wait for a later creation, such as
    // the one Update runs for spawnInCircle.
    if (!dontInstantiate) CreateHairAroundPoint(hairNumber, GetTransform().Position(), radiusX, radiusY);
}

void HairGenerator::Generate(std::vector<SaveObject> records) {
    // ApplyRecord looks at the revised records first, so a set left from an earlier load would win
    // over the records stored here.
    loadedHairObjects_Rev.reset();
    loadedRawData.reset();
    loadedHairObjects = std::move(records);
    if (!dontInstantiate) CreateHairAroundPoint(hairNumber, GetTransform().Position(), radiusX, radiusY);
}

// Centres the hairline's dip in a row of n + 1 strands. For a custom row with n = 20, a range of 6
// becomes 7 and a peak of 4 becomes 3; the dip then starts at (21 - 7) / 2 = 7 and ends at column
// 13, leaving seven strands on either side. Giving both numbers the same parity also lets the two
// flanks come out equally long.
void HairGenerator::SetOffsetNumbers(std::int32_t n, bool calledForCustomRow) {
    std::int32_t& range = calledForCustomRow ? customOffsetRange : offsetRange;
    std::int32_t& peak = calledForCustomRow ? customPeakOffSetRange : peakOffSetRange;
    // The central range takes the parity of the row so that it sits exactly in the middle.
    if (IsOdd(n)) {
        if (IsOdd(range)) ++range;
        if (IsOdd(peak)) ++peak;
    } else {
        if (!IsOdd(range)) ++range;
        if (!IsOdd(peak)) --peak;
    }
    if (calledForCustomRow) {
        rightOffsetRange = customRightOffsetRange;
        leftOffsetRange = customLeftOffsetRange;
        hairOffsetVertical = customHairOffsetVertical;
        hairOffsetHorRight = customHairOffsetHorRight;
        hairOffsetHorLeft = customHairOffsetHorLeft;
        offsetRange = range;
        peakOffSetRange = peak;
        offsetStartIndex = (n + 1 - range) / 2;
    } else {
        offsetStartIndex += (n + 1 - range) / 2;
    }
    offSetEndIndex = offsetStartIndex + range - 1;
}

// `n` is the last column's index, so n = 20 makes 21 strands per row, n = 0 makes one and a
// negative n none. The radii carry over from one row to the next, so the rows have to be made in
// order.
void HairGenerator::CreateHairAroundPoint(std::int32_t n, engine::Vector3 centre, float radiusXStart,
                                          float radiusYStart) {
    SetOffsetNumbers(n, false);
    if (rows < 1) return;
    if (!hairToInstance) {
        engine::Log::Warning("HairGenerator {}: no strand template, no hair made", GetObject().name);
        return;
    }
    HairOwner* owner = GetComponentInParent<HairOwner>();
    engine::Scene& scene = GetScene();
    float rX = radiusXStart, rY = radiusYStart;
    for (std::int32_t r = 0; r < rows; ++r) {
        const bool lastRow = r == rows - 1;
        // Without a custom last row, every row takes the plain step. With one, ordinary hair
        // leaves it only for the last row, while a moustache leaves it for all its rows.
        if (!isLastRowCustom || (!isMustache && !lastRow)) {
            rX -= rowDeltaX;
            rY -= rowDeltaY;
        } else if (!isMustache) {
            // Done no earlier than the last row, because this overwrites the shared hairline
            // fields that ShapeHairline reads for the rows before it.
            SetOffsetNumbers(n, true);
            rX = rX - customRowDeltaX + customRadiusXModifier;
            rY = rY - customRowDeltaY + customRadiusYModifier;
        } else if (r == 0) {
            engine::Log::Info("(isMustache && i == 0))");
            tempRadiusX = rX;
            tempRadiusY = rY;
            rX -= customRowDeltaX + customRadiusXModifier;
            rY -= customRowDeltaY + customRadiusYModifier;
        } else {
            // Every later moustache row sits on the same radii, one step inside the first.
            engine::Log::Info("(isMustache && i != 0))");
            rX = tempRadiusX - rowDeltaX;
            rY = tempRadiusY - rowDeltaY;
            engine::Log::Info("RadiusX: {:.7g}", rX);
            engine::Log::Info("RadiusY: {:.7g}", rY);
        }

        for (std::int32_t c = 0; c <= n; ++c) {
            // A lone column (n = 0) sits where column 0 of any row sits, at the +x end.
            const float along = n > 0 ? static_cast<float>(c) / static_cast<float>(n) : 0.0f;
            // The row spans 2 * pi / circleFill: a circleFill of 1 is a full turn, 2 a half circle
            // from +x over to -x. In the half circle with n = 20, column 10 lies at pi / 2, the
            // top.
            const float angle =
                n > 0 ? std::numbers::pi_v<float> / static_cast<float>(n) * static_cast<float>(c) * 2.0f / circleFill
                      : 0.0f;
            // rY sets the spread along x and rX the height along y, whatever the names suggest.
            // The squared term lifts the ends of a row, more so in later rows: in row 4 an end
            // column rises by 0.25 * 4 * 0.25 = 0.25 and the middle by nothing.
            engine::Vector3 root{
                centre.x + std::cos(angle) * rY,
                centre.y + std::sin(angle) * rX + (along - 0.5f) * (along - 0.5f) * static_cast<float>(r) * 0.25f,
                centre.z};
            if (r == 0 && isFacialHair) root.y -= 0.07f;
            if (hairlineTest && r == 2) root.y += 2 * -0.03f * 0.1f;
            if (hairlineTest && r == 3) root.y += 3 * -0.03f * 0.15f;
            const bool inCentralRange = c >= offsetStartIndex && c <= offSetEndIndex;
            if (test) ShapeHairline(n, r, c, root);

            engine::SceneObject& object =
                scene.Instantiate(*hairToInstance, root, engine::Quaternion::Identity(), &GetTransform());
            object.transform.SetLocalRotation(engine::Quaternion::Identity());
            // Listed before the check for a HairScript, so an object without one still appears
            // among the owner's generated hair.
            if (owner) owner->generatedHair.emplace_back(object);
            HairScript* strand = object.GetComponent<HairScript>();
            if (!strand) {
                engine::Log::Warning("HairGenerator {}: the strand template carries no HairScript", GetObject().name);
                continue;
            }
            if (backHair) strand->isBehindCharacter = true;
            // These are starting values. ApplyRecord comes later, and a loaded record overwrites
            // isFacialHair and isShaved, while isBehindCharacter and isBajusz keep what is set
            // here.
            if (isFacialHair) {
                strand->isFacialHair = true;
                strand->isShaved = true;
            }
            if (isMustache) strand->isBajusz = true;
            strand->game = gameReferance;
            strand->isFirstRow = r == 0;
            strand->row = r;
            strand->column = c;
            strand->UpdatePoso();
            // Records are expected row by row: with n = 20, row 2 column 3 takes record 3 + 21 * 2
            // = 45. A style saved with another column count would therefore land on the wrong
            // strands, which the misplacement warning reports.
            ApplyRecord(*strand, c + (n + 1) * r, r, c);
            // For a side column tempOffsetToTest still holds the dip of an earlier central column,
            // so those columns get 0.
            if (test) strand->offset = inCentralRange ? tempOffsetToTest : 0.0f;
        }
    }
}

// Moves one root in place: columns outside the central range shift along x, those inside it drop
// along y.
void HairGenerator::ShapeHairline(std::int32_t n, std::int32_t r, std::int32_t c, engine::Vector3& root) {
    if (c < offsetStartIndex || c > offSetEndIndex) {
        // Side shaping pulls the ends of the row inward, most at the very ends.
        const std::int32_t rr = rightOffsetRange;
        if (rr > 0) {
            // Dividing by rr + 1 ends the ramp short of the full offset. On the head, an offset of
            // 0.4 with rr = 3 gives a step of 0.1, and columns 0 to 3 move by 0.3, 0.2, 0.1 and 0.
            step = hairOffsetHorRight / static_cast<float>(rr + 1);
            if (!isFacialHair) {
                if (c <= rr) {
                    if (c == 0) hairOffsetCounter = rr;
                    root.x -= step * static_cast<float>(hairOffsetCounter);
                    --hairOffsetCounter;
                }
            } else if (c >= n + 1 - rr - shiftRightOffsetBy && c <= n - shiftRightOffsetBy) {
                if (c == n + 1 - rr) hairOffsetCounter = 1;
                root.x += step * static_cast<float>(hairOffsetCounter);
                ++hairOffsetCounter;
            }
        }
        const std::int32_t rl = leftOffsetRange;
        if (rl > 0) {
            step = hairOffsetHorLeft / static_cast<float>(rl + 1);
            if (!isFacialHair) {
                // The far end counts upward: with rl = 3 the last three columns move by one, two
                // and three steps towards +x, so the outermost moves most.
                if (c >= n + 1 - rl && c <= n) {
                    if (c == n + 1 - rl) hairOffsetCounter = 1;
                    root.x += step * static_cast<float>(hairOffsetCounter);
                    ++hairOffsetCounter;
                }
            } else if (c >= shiftLeftOffsetBy && c <= rl + shiftLeftOffsetBy) {
                if (c == 0) hairOffsetCounter = rl;
                root.x -= step * static_cast<float>(hairOffsetCounter);
                --hairOffsetCounter;
            }
        }
        return;
    }

    // The central range dips the hairline: a rising flank, a flat peak, a falling flank.
    const std::int32_t flank = (offsetRange - peakOffSetRange) / 2;
    // With a start of 7, a range of 7 and a peak of 3, the flank is 2: columns 7 and 8 descend, 9
    // to 11 form the peak, and 12 and 13 climb back. fallStart and fallEnd are exclusive ends,
    // here 12 and 14.
    const std::int32_t peakStart = offsetStartIndex + flank;
    const std::int32_t fallStart = peakStart + peakOffSetRange;
    const std::int32_t fallEnd = offsetStartIndex + peakOffSetRange + 2 * flank;
    const bool customRow = isLastRowCustom && r == rows - 1;
    const float cf = static_cast<float>(c);
    auto dip = [&](float offset, bool nearSide) {
        // Kept without the side modifier: the strand's own offset receives the plain dip, even
        // where the root of a custom row is moved by the scaled one.
        tempOffsetToTest = offset;
        root.y -= customRow && nearSide ? offset * verOffsetOnSidesModifier : offset;
    };
    if (c < peakStart) {
        if (c == offsetStartIndex) hairOffsetCounter = 1;
        // The peak counts as the step after the flank, hence flank + 1. A vertical offset of 0.3
        // with a flank of 2 lowers the two columns by 0.1 and 0.2 before the peak's 0.3; the other
        // flank mirrors this with 0.2 and 0.1.
        const float slope = hairOffsetVertical / static_cast<float>(flank + 1);
        dip(slope * static_cast<float>(hairOffsetCounter),
            cf < static_cast<float>(offsetStartIndex) + verOffsetOnSidesRange);
        ++hairOffsetCounter;
    } else if (c < fallStart) {
        dip(hairOffsetVertical, false);
    } else if (c < fallEnd) {
        if (c == fallStart) hairOffsetCounter = flank;
        const float slope = hairOffsetVertical / static_cast<float>(flank + 1);
        dip(slope * static_cast<float>(hairOffsetCounter), cf > static_cast<float>(fallEnd) - verOffsetOnSidesRange);
        --hairOffsetCounter;
    }
}

// Does nothing when neither format is loaded. A strand numbered beyond the end of the list keeps
// its fresh state, and the generation goes on.
void HairGenerator::ApplyRecord(HairScript& strand, std::int32_t k, std::int32_t r, std::int32_t c) {
    if (loadedHairObjects_Rev) {
        const auto& records = *loadedHairObjects_Rev;
        if (k >= static_cast<std::int32_t>(records.size())) {
            engine::Log::Warning("Not enough hair data in save file!");
            return;
        }
        WarnIfMisplaced(records[k], r, c);
        ApplyRevised(strand, records[k], k);
    } else if (loadedHairObjects) {
        const auto& records = *loadedHairObjects;
        if (k >= static_cast<std::int32_t>(records.size())) {
            engine::Log::Warning("Not enough hair data in save file!");
            return;
        }
        WarnIfMisplaced(records[k], r, c);
        ApplyOld(strand, records[k]);
    }
}

void HairGenerator::ApplyRevised(HairScript& strand, const SaveObject_Rev& record, std::int32_t k) {
    // A raw file shorter than its records (a damaged or hand-made style) has no
    // shape for the strand: it stays fresh rather than taking a half-read record.
    const std::int64_t q = static_cast<std::int64_t>(k) + rawOffset;
    const SaveData_RawHairData* raw = loadedRawData ? &*loadedRawData : nullptr;
    // The whole slot must fit in both arrays, hence q + 1: with 40 slots, slot 39 passes and 40 is
    // refused. A negative offset can push q below zero, which would read before the data.
    if (!raw || q < 0 ||
        (q + 1) * SaveData_RawHairData::kFloatsPerSlot > static_cast<std::int64_t>(raw->positions.size()) ||
        (q + 1) * SaveData_RawHairData::kBytesPerSlot > static_cast<std::int64_t>(raw->colors.size())) {
        engine::Log::Warning("Not enough raw hair data in save file for strand {} (raw slot {})", k, q);
        return;
    }
    CopyFields(strand, record);
    // Gives the arrays the size that the loop below indexes. The raw data has nothing for the
    // three scolors arrays, so they stay cleared.
    ResetArrays(strand);
    const float* points = raw->positions.data() + q * SaveData_RawHairData::kFloatsPerSlot;
    const std::uint8_t* bytes = raw->colors.data() + q * SaveData_RawHairData::kBytesPerSlot;
    auto color = [](const std::uint8_t* rgb) {
        return engine::Color(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
    };
    // A point takes two floats and nine bytes, in the order base, shadow, highlight. Point 2 reads
    // floats 4 and 5, its base from bytes 18 to 20, its shadow from 21 to 23 and its highlight
    // from 24 to 26.
    for (int j = 0; j < kSavedPoints; ++j) {
        strand.controlPoints[j] = {points[2 * j], points[2 * j + 1], 0};
        strand.colorsBase[j] = color(bytes + 9 * j);
        strand.colorsShadow[j] = color(bytes + 9 * j + 3);
        strand.colorsHighlight[j] = color(bytes + 9 * j + 6);
    }
}

void HairGenerator::ApplyOld(HairScript& strand, const SaveObject& record) {
    CopyFields(strand, record);
    // Without both coordinate lists only the plain fields are taken; points and colours remain as
    // the strand had them.
    if (!record.controlx || !record.controly) return;
    // Old records always held ten points; shorter lists come from a damaged file
    // and are read as far as they go, the rest of the points staying at the root.
    const auto& xs = *record.controlx;
    const auto& ys = *record.controly;
    const std::vector<ColorState>* states = record.colorStates ? &*record.colorStates : nullptr;
    if (xs.size() < kSavedPoints || ys.size() < kSavedPoints || (states && states->size() < kSavedPoints))
        engine::Log::Warning("Old hair record at row {} column {} holds fewer than {} points", record.row,
                             record.column, kSavedPoints);
    ResetArrays(strand);
    for (std::size_t j = 0; j < kSavedPoints; ++j) {
        strand.controlPoints[j] = {j < xs.size() ? xs[j] : 0.0f, j < ys.size() ? ys[j] : 0.0f, 0};
        // Tested apart from the coordinates, since a record may hold all its points and few or no
        // colour states. Points without a state turn black in all six arrays, replacing the
        // cleared colour from ResetArrays.
        if (states && j < states->size()) {
            const ColorState& s = (*states)[j];
            strand.colorsBase[j] = {s.color_r, s.color_g, s.color_b, 1};
            strand.colorsShadow[j] = {s.colorsh_r, s.colorsh_g, s.colorsh_b, 1};
            strand.colorsHighlight[j] = {s.colorhi_r, s.colorhi_g, s.colorhi_b, 1};
            strand.scolorsBase[j] = {s.scolor_r, s.scolor_g, s.scolor_b, 1};
            strand.scolorsShadow[j] = {s.scolorsh_r, s.scolorsh_g, s.scolorsh_b, 1};
            strand.scolorsHighlight[j] = {s.scolorhi_r, s.scolorhi_g, s.scolorhi_b, 1};
        } else {
            for (auto* colors : {&strand.colorsBase, &strand.colorsShadow, &strand.colorsHighlight, &strand.scolorsBase,
                                 &strand.scolorsShadow, &strand.scolorsHighlight})
                (*colors)[j] = engine::Color::Black();
        }
    }
}

// Makes one tail strand and stores its object in the handle for that side, where MakePonytail
// finds it later. Returns null without a template or when the template has no HairScript; in the
// second case the object exists and the handle is set all the same.
HairScript* HairGenerator::MakeRubberBandStrand(bool right) {
    if (!hairToInstance) {
        engine::Log::Warning("HairGenerator {}: no strand template, no ponytail made", GetObject().name);
        return nullptr;
    }
    engine::SceneObject& object = GetScene().Instantiate(*hairToInstance, {}, engine::Quaternion::Identity());
    object.transform.SetParent(&GetTransform());
    object.transform.SetLocalRotation(GetTransform().LocalRotation());
    (right ? rubberRight : rubberLeft) = object;
    HairScript* strand = object.GetComponent<HairScript>();
    if (!strand) return nullptr;
    strand->isRubberBandHair = true;
    strand->isBehindCharacter = true;
    strand->isShaved = true;
    strand->length = 0.5f;
    strand->hairColor = hairColor;
    // Hidden now, but once tied it must show in the customer's hair colour.
    strand->ColorWhole();
    strand->mirrored = right;
    (right ? strand->ponyTailRight : strand->ponyTailLeft) = true;
    return strand;
}

void HairGenerator::CreateRubberBandHair() {
    MakeRubberBandStrand(false);
    MakeRubberBandStrand(true);
}

namespace {
// Lengthens the strand from its initial 0.5 to 7.5. An empty handle is ignored, so a call before
// CreateRubberBandHair has no effect.
void MakePonytail(const engine::Handle<engine::SceneObject>& object) {
    HairScript* strand = object ? object->GetComponent<HairScript>() : nullptr;
    if (!strand) return;
    strand->isRubberBandHair = true;
    strand->length = 7.5f;
    strand->width = 1;
}
}  // namespace

void HairGenerator::SetRubberBandHair() { MakePonytail(rubberLeft); }
void HairGenerator::SetRubberBandHairRight() { MakePonytail(rubberRight); }

void HairGenerator::Update() {
    // A one-time request: the flag is cleared after one batch, whose strands take whatever records
    // the last Generate call stored.
    if (spawnInCircle) {
        CreateHairAroundPoint(hairNumber, GetTransform().Position(), radiusX, radiusY);
        spawnInCircle = false;
    }
    // While active, this replaces the generator's local rotation on every update, so a rotation
    // set elsewhere does not last.
    if (eulerOffsetActive) GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, eulerOffset));
}

}  // namespace game
