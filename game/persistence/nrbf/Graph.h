// Graph: an MS-NRBF object graph in memory, as the reader produces it and the
// writer consumes it. Objects live in one vector and refer to each other by their
// index in it; stream object ids exist only in the bytes. Class layouts are shared
// between the objects of one class. Nothing here knows about hair styles.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace game::persistence::nrbf {

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Bytes of one value of a fixed-size primitive; 0 for the others (Char, Decimal, Null, String).
int PrimitiveSize(PrimitiveType type);

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive, PrimitiveArray
    std::string className;                           // SystemClass, Class
    std::string library;                             // Class: the library's name
};

struct MemberInfo {
    std::string name;
    TypeInfo type;
};

// One class's layout. `library` is empty for a system class. A class read from a
// record without member types has `hasTypes` false and every member typed Object.
struct ClassInfo {
    std::string name;
    std::string library;
    std::vector<MemberInfo> members;
    bool hasTypes = true;
    bool valueType = false;  // written inline in its owner (enums, structs)
};

// A member value or array element: null, a primitive (its little-endian bits), or
// a reference to another object of the graph by index.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    std::uint64_t bits = 0;
    std::uint32_t object = 0;

    static Value Null() { return {}; }
    static Value Ref(std::uint32_t index) { return {Kind::Reference, PrimitiveType::Null, 0, index}; }
    static Value Int32(std::int32_t v) {
        return {Kind::Primitive, PrimitiveType::Int32, static_cast<std::uint32_t>(v), 0};
    }
    static Value Bool(bool v) { return {Kind::Primitive, PrimitiveType::Boolean, v ? 1u : 0u, 0}; }
    static Value Single(float v);

    bool IsNull() const { return kind == Kind::Null; }
    bool IsRef() const { return kind == Kind::Reference; }
    bool Is(PrimitiveType type) const { return kind == Kind::Primitive && primitive == type; }
    std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    bool AsBool() const { return bits != 0; }
    float AsSingle() const;
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, PrimitiveArray, ObjectArray };
    Kind kind = Kind::Class;

    // Class: its layout and one value per member, in the layout's order.
    const ClassInfo* classInfo = nullptr;
    std::vector<Value> members;

    // String: UTF-8.
    std::string text;

    // Arrays. A primitive array keeps its elements' little-endian bytes. An object
    // array keeps only its non-null elements with their positions, in order, so
    // that a run of nulls costs nothing however long the file says it is.
    std::int32_t length = 0;
    TypeInfo elementType;
    std::vector<std::uint8_t> data;
    std::vector<std::pair<std::int32_t, Value>> items;
};

struct Graph {
    std::vector<Object> objects;
    // Layouts by address: objects point into this deque, which never moves them.
    std::deque<ClassInfo> classes;
    std::uint32_t root = 0;

    std::uint32_t Add(Object object) {
        objects.push_back(std::move(object));
        return static_cast<std::uint32_t>(objects.size() - 1);
    }
    const ClassInfo* AddClass(ClassInfo info) {
        classes.push_back(std::move(info));
        return &classes.back();
    }
};

}  // namespace game::persistence::nrbf
