// The hair style save records: what a style file holds for each strand, each
// placed accessory and the customer as a whole. The customer gathers them from the
// live character before a save and hands them to the hair generators after a load;
// StyleStream moves them to and from the main file, RawHairFile the raw arrays.
// Member names and order are those of the file format and must not change.
// HairStateSaver offers them under its own name (HairStateSaver::SaveObject_Rev).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::persistence {

// Where an accessory hangs on a strand. Only NONE is ever written.
enum class AccessoryLocation : std::int32_t { NONE = 0, FRONT = 1, BACK = 2, BEARD = 3, MUSTACHE = 4 };

// One strand in the revised layout; its control points live in the raw file.
// `color` and `style` hold HairScript::HairColor and HairScript::HairStyle values.
struct SaveObject_Rev {
    std::int32_t color = 0;
    std::int32_t style = 0;
    float posx = 0, posy = 0, posz = 0;
    float angx = 0, angy = 0, angz = 0;
    bool isBehindCharacter = false;
    float bendFactor = 0;  // never set by the game
    float width = 0;
    bool isCut = false;
    float phase = 0;
    float length = 0;
    float brightnessOffset = 0;
    bool isStubble = false;
    bool isShaved = false;
    bool isRubberBandHair = false;
    bool ponyTailLeft = false;
    bool ponyTailRight = false;
    bool isFacialHair = false;
    std::int32_t row = 0;
    bool mirrored = false;
    std::int32_t cpcount = 0;
    std::int32_t column = 0;

    bool operator==(const SaveObject_Rev&) const = default;
};

// The colours of one control point in an old record; alpha is not stored.
struct ColorState {
    float color_r = 1, color_g = 1, color_b = 1;
    float colorhi_r = 1, colorhi_g = 1, colorhi_b = 1;
    float colorsh_r = 1, colorsh_g = 1, colorsh_b = 1;
    float scolor_r = 1, scolor_g = 1, scolor_b = 1;
    float scolorhi_r = 1, scolorhi_g = 1, scolorhi_b = 1;
    float scolorsh_r = 1, scolorsh_g = 1, scolorsh_b = 1;

    bool operator==(const ColorState&) const = default;
};

// One strand in the old layout, read but no longer written by the game. The three
// arrays are absent (nullopt) when the strand had no control points.
struct SaveObject {
    std::int32_t color = 0;
    std::int32_t style = 0;
    float posx = 0, posy = 0, posz = 0;
    float angx = 0, angy = 0, angz = 0;
    bool isBehindCharacter = false;
    float bendFactor = 0;
    float width = 0;
    bool isCut = false;
    float phase = 0;
    float length = 0;
    float brightnessOffset = 0;
    bool isStubble = false;
    bool isShaved = false;
    bool isRubberBandHair = false;
    bool ponyTailLeft = false;
    bool ponyTailRight = false;
    bool isFacialHair = false;
    std::int32_t row = 0;
    bool mirrored = false;
    std::int32_t cpcount = 0;
    std::optional<std::vector<float>> controlx;
    std::optional<std::vector<float>> controly;
    std::optional<std::vector<ColorState>> colorStates;
    std::int32_t column = 0;

    bool operator==(const SaveObject&) const = default;
};

// One placed accessory. `accessoryID` names the template "Accessories/" + id; it is
// absent only in a file that stored no name. The braid members are 0 for others.
struct SaveAccessoryObject {
    std::optional<std::string> accessoryID = std::string();
    std::int32_t accessoryOriginalSlotIndex = -1;
    std::int32_t slotIndex = -1;
    AccessoryLocation attachLocation = AccessoryLocation::NONE;
    std::int32_t attachIndex = 0;
    float posx = 0, posy = 0, posz = 0;
    float angx = 0, angy = 0, angz = 0;
    float scx = 1, scy = 1, scz = 1;
    std::int32_t sortingOrder = 0;
    float posOnHair = 0;
    std::int32_t hairIndex = 0;
    float angleOffset = 0;
    bool isOverCharacter = false;

    bool operator==(const SaveAccessoryObject&) const = default;
};

// A style's root record. Strand lists per hair root: main, lower, back, moustache.
template <class Strand>
struct StyleRecord {
    using StrandRecord = Strand;

    std::vector<Strand> objects;
    std::vector<Strand> objectsLow;
    std::vector<Strand> objectsBack;
    std::vector<Strand> objectsMustache;
    std::int32_t characterIndex = 0;  // customer number; 0 in presets; not read back
    std::int32_t clothingIndex = 0;
    std::vector<SaveAccessoryObject> accessories;

    bool operator==(const StyleRecord&) const = default;
};

using SaveData_HairStyle_Rev = StyleRecord<SaveObject_Rev>;
using SaveData_HairStyle = StyleRecord<SaveObject>;

// The first raw slot of each strand list (main, lower, back, moustache): slots are
// numbered through the four lists in that order.
inline std::array<std::int32_t, 4> RawSlotOffsets(const SaveData_HairStyle_Rev& style) {
    auto main = static_cast<std::int32_t>(style.objects.size());
    auto low = static_cast<std::int32_t>(style.objectsLow.size());
    auto back = static_cast<std::int32_t>(style.objectsBack.size());
    return {0, main, main + low, main + low + back};
}

// The raw file's arrays: per strand slot 20 floats (x, y of control points 0..9)
// and 90 bytes (base, shadow, highlight RGB of each point). Never in the main file.
struct SaveData_RawHairData {
    static constexpr int kControlPoints = 10;
    static constexpr int kFloatsPerSlot = 2 * kControlPoints;
    static constexpr int kBytesPerSlot = 9 * kControlPoints;
    static constexpr int kFileBytesPerSlot = 4 * kFloatsPerSlot + kBytesPerSlot;  // 170

    std::vector<float> positions;
    std::vector<std::uint8_t> colors;

    bool operator==(const SaveData_RawHairData&) const = default;
};

}  // namespace game::persistence
