// RecordFields: the one list of each save record's members, in file order, with the
// class names the main file gives them. Everything that moves records member by
// member (the main file reader and writer, the JSON of salon-style) walks these
// lists, so a member's name and place are written down once.
//
// A visitor offers: Int32(name, int32&), Single(name, float&), Bool(name, bool&),
// Enum(name, E&, className), Text(name, optional<string>&),
// Floats(name, optional<vector<float>>&), Colors(name, optional<vector<ColorState>>&)
// and List(name, vector<T>&, elementClass). Records may be const for visitors that
// only read them.
#pragma once

#include <type_traits>

#include "game/persistence/SaveRecords.h"

namespace game::persistence {

// This text is also part of the list class names that StyleStream builds and compares in full, so
// a change here makes it reject the lists in existing files.
inline constexpr const char* kStyleLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kHairColorClass = "HairScript+HairColor";
inline constexpr const char* kHairStyleClass = "HairScript+HairStyle";
inline constexpr const char* kAccessoryLocationClass = "HairStateSaver+AccessoryLocation";

// Only declared, so using a record type that has no specialization fails to compile. The names
// serve as keys for the class layouts and are what the reader compares with the class found in a
// file.
template <class T>
struct RecordClass;
template <>
struct RecordClass<SaveObject_Rev> {
    static constexpr const char* name = "HairStateSaver+SaveObject_Rev";
};
template <>
struct RecordClass<SaveObject> {
    static constexpr const char* name = "HairStateSaver+SaveObject";
};
template <>
struct RecordClass<SaveAccessoryObject> {
    static constexpr const char* name = "HairStateSaver+SaveAccessoryObject";
};
template <>
struct RecordClass<ColorState> {
    static constexpr const char* name = "HairStateSaver+ColorState";
};
template <>
struct RecordClass<SaveData_HairStyle_Rev> {
    static constexpr const char* name = "HairStateSaver+SaveData_HairStyle_Rev";
};
template <>
struct RecordClass<SaveData_HairStyle> {
    static constexpr const char* name = "HairStateSaver+SaveData_HairStyle";
};

// The strand members both layouts share, in order, up to and including `cpcount`.
template <class R, class V>
void VisitStrandHead(R& s, V& v) {
    // The order of these calls is what matters: writing appends one value per call and reading
    // takes the next bound member per call. Adding, dropping or moving a call therefore changes
    // the file layout for both strand records at once.
    v.Enum("color", s.color, kHairColorClass);
    v.Enum("style", s.style, kHairStyleClass);
    v.Single("posx", s.posx);
    v.Single("posy", s.posy);
    v.Single("posz", s.posz);
    v.Single("angx", s.angx);
    v.Single("angy", s.angy);
    v.Single("angz", s.angz);
    v.Bool("isBehindCharacter", s.isBehindCharacter);
    v.Single("bendFactor", s.bendFactor);
    v.Single("width", s.width);
    v.Bool("isCut", s.isCut);
    v.Single("phase", s.phase);
    v.Single("length", s.length);
    v.Single("brightnessOffset", s.brightnessOffset);
    v.Bool("isStubble", s.isStubble);
    v.Bool("isShaved", s.isShaved);
    v.Bool("isRubberBandHair", s.isRubberBandHair);
    v.Bool("ponyTailLeft", s.ponyTailLeft);
    v.Bool("ponyTailRight", s.ponyTailRight);
    v.Bool("isFacialHair", s.isFacialHair);
    v.Int32("row", s.row);
    v.Bool("mirrored", s.mirrored);
    v.Int32("cpcount", s.cpcount);
}

// The overloads of VisitFields are told apart by their requires clauses. Const is stripped before
// the comparison, so the same list serves a const record being written and a mutable one being
// filled.
template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, SaveObject_Rev>
void VisitFields(R& s, V& v) {
    VisitStrandHead(s, v);
    // `column` stays out of the shared head because the old layout puts its three arrays between
    // `cpcount` and `column`.
    v.Int32("column", s.column);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, SaveObject>
void VisitFields(R& s, V& v) {
    VisitStrandHead(s, v);
    // These three may be absent. The visitor is called all the same, so that the member keeps its
    // place and a null is stored for it.
    v.Floats("controlx", s.controlx);
    v.Floats("controly", s.controly);
    v.Colors("colorStates", s.colorStates);
    v.Int32("column", s.column);
}

// Six colours of three channels, 18 Single values for one control point.
template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, ColorState>
void VisitFields(R& c, V& v) {
    v.Single("color_r", c.color_r);
    v.Single("color_g", c.color_g);
    v.Single("color_b", c.color_b);
    v.Single("colorhi_r", c.colorhi_r);
    v.Single("colorhi_g", c.colorhi_g);
    v.Single("colorhi_b", c.colorhi_b);
    v.Single("colorsh_r", c.colorsh_r);
    v.Single("colorsh_g", c.colorsh_g);
    v.Single("colorsh_b", c.colorsh_b);
    v.Single("scolor_r", c.scolor_r);
    v.Single("scolor_g", c.scolor_g);
    v.Single("scolor_b", c.scolor_b);
    v.Single("scolorhi_r", c.scolorhi_r);
    v.Single("scolorhi_g", c.scolorhi_g);
    v.Single("scolorhi_b", c.scolorhi_b);
    v.Single("scolorsh_r", c.scolorsh_r);
    v.Single("scolorsh_g", c.scolorsh_g);
    v.Single("scolorsh_b", c.scolorsh_b);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, SaveAccessoryObject>
void VisitFields(R& a, V& v) {
    // The ID is the one text member and may be null, which is different from an empty string.
    v.Text("accessoryID", a.accessoryID);
    v.Int32("accessoryOriginalSlotIndex", a.accessoryOriginalSlotIndex);
    v.Int32("slotIndex", a.slotIndex);
    // Unlike the strand enums this field has a real enum type, so a visitor's Enum must accept
    // both int32 and enum class references.
    v.Enum("attachLocation", a.attachLocation, kAccessoryLocationClass);
    v.Int32("attachIndex", a.attachIndex);
    v.Single("posx", a.posx);
    v.Single("posy", a.posy);
    v.Single("posz", a.posz);
    v.Single("angx", a.angx);
    v.Single("angy", a.angy);
    v.Single("angz", a.angz);
    v.Single("scx", a.scx);
    v.Single("scy", a.scy);
    v.Single("scz", a.scz);
    v.Int32("sortingOrder", a.sortingOrder);
    v.Single("posOnHair", a.posOnHair);
    v.Int32("hairIndex", a.hairIndex);
    v.Single("angleOffset", a.angleOffset);
    v.Bool("isOverCharacter", a.isOverCharacter);
}

// Both root layouts have the same members and differ only in the strand record. StrandRecord picks
// the element class name, so the four strand lists are declared with the class they really hold.
template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, SaveData_HairStyle_Rev> ||
    std::is_same_v<std::remove_const_t<R>, SaveData_HairStyle>
void VisitFields(R& style, V& v) {
    using Strand = typename std::remove_const_t<R>::StrandRecord;
    // The four strand lists come in the order in which RawSlotOffsets numbers the raw slots.
    v.List("objects", style.objects, RecordClass<Strand>::name);
    v.List("objectsLow", style.objectsLow, RecordClass<Strand>::name);
    v.List("objectsBack", style.objectsBack, RecordClass<Strand>::name);
    v.List("objectsMustache", style.objectsMustache, RecordClass<Strand>::name);
    v.Int32("characterIndex", style.characterIndex);
    v.Int32("clothingIndex", style.clothingIndex);
    v.List("accessories", style.accessories, RecordClass<SaveAccessoryObject>::name);
}

}  // namespace game::persistence
