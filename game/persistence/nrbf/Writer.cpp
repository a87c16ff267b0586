/*
 * Serializes a graph by draining a queue: Run writes the stream header, then writes objects by
 * index until the queue is empty, and each object written may queue the ones it refers to. Strings
 * and value objects met inside another object go inline, while other objects go out as a reference
 * and are queued on first meeting. Id and LibraryId draw on one counter, so the order of calls
 * decides the numbers in the output: moving a call changes bytes even where the records stay the
 * same.
 */
#include "game/persistence/nrbf/Writer.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace game::persistence::nrbf {

namespace {

class Emitter {
public:
    explicit Emitter(const Graph& graph) : graph_(graph), ids_(graph.objects.size(), 0) {}

    // Works once per Emitter, since the counter and tables carry over and the buffer is moved out
    // at the end.
    std::vector<std::uint8_t> Run() {
        out_.reserve(graph_.objects.size() * 64 + 256);
        // Drawn first because the header carries it. It also marks the root as met, so a cycle
        // back to the root becomes a reference and not a second copy.
        std::int32_t rootId = Id(graph_.root).first;
        queue_.push_back(graph_.root);
        U8(0);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        while (!queue_.empty()) {
            std::uint32_t index = queue_.front();
            queue_.pop_front();
            WriteObject(index, ids_[index]);
        }
        U8(11);
        return std::move(out_);
    }

private:
    // An index no object has, so the Id call that follows a library record can't count as a
    // repeat.
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    void U8(std::uint8_t v) { out_.push_back(v); }
    // Low byte first: 300 in four bytes is 2C 01 00 00.
    void Bits(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { Bits(static_cast<std::uint32_t>(v), 4); }
    // The length counts bytes, in groups of seven bits, low group first, with the high bit set
    // while more follow: 300 gives AC 02. The do-while makes an empty string write a single 0.
    void String(const std::string& s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // The serializer's id rule: value types get a fresh negative id each time; other
    // objects keep their first id, and the counter advances on every meeting except
    // a repeat of the previous one.
    std::pair<std::int32_t, bool> Id(std::uint32_t index, bool valueType = false) {
        // Leaves ids_ and previous_ alone, so a value object held twice is written twice under two
        // ids.
        if (valueType) return {-(counter_++), true};
        if (index == previous_) return {ids_[index], false};
        // A known object still uses up a number: A gets 1, B gets 2, A again returns 1 but burns
        // 3, and C gets 4.
        std::int32_t current = counter_++;
        bool isNew = ids_[index] == 0;
        if (isNew) ids_[index] = current;
        previous_ = index;
        return {ids_[index], isNew};
    }

    // Emits the library record on first use, so it must run before the first byte of any record
    // that names the library.
    std::int32_t LibraryId(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        std::int32_t id = counter_++;
        previous_ = kNone;  // the serializer meets the library's name as an object of its own
        libraries_.emplace(name, id);
        U8(12);
        I32(id);
        String(name);
        return id;
    }

    void TypeKinds(const std::vector<MemberInfo>& members) {
        for (const auto& m : members) U8(static_cast<std::uint8_t>(m.type.kind));
    }
    void AdditionalInfo(const TypeInfo& t) {
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<std::uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                String(t.className);
                break;
            case BinaryType::Class:
                String(t.className);
                // Throws if the library has no id yet; EnsureLibraries must have run for this
                // type.
                I32(libraries_.at(t.library));
                break;
            default:
                break;
        }
    }
    void EnsureLibraries(const TypeInfo& t) {
        if (t.kind == BinaryType::Class) LibraryId(t.library);
    }

    void WriteObject(std::uint32_t index, std::int32_t id) {
        const Object& o = graph_.objects[index];
        switch (o.kind) {
            case Object::Kind::Class:
                WriteClass(o, id);
                break;
            case Object::Kind::String:
                U8(6);
                I32(id);
                String(o.text);
                break;
            case Object::Kind::PrimitiveArray:
                U8(15);
                I32(id);
                I32(o.length);
                U8(static_cast<std::uint8_t>(o.elementType.primitive));
                out_.insert(out_.end(), o.data.begin(), o.data.end());
                break;
            case Object::Kind::ObjectArray:
                WriteObjectArray(o, id);
                break;
        }
    }

    // The first object of a layout spells out names and types; later ones only point to that
    // object's id. Layouts are matched by address, so equal ClassInfo objects at two addresses are
    // each written in full.
    void WriteClass(const Object& o, std::int32_t id) {
        const ClassInfo& c = *o.classInfo;
        auto known = metadata_.find(&c);
        if (known != metadata_.end()) {
            U8(1);
            I32(id);
            I32(known->second);
        } else {
            metadata_.emplace(&c, id);
            // The class's own library comes before those of its members, which fixes their ids,
            // and all of them come before the class record begins.
            std::int32_t library = c.library.empty() ? 0 : LibraryId(c.library);
            if (c.hasTypes)
                for (const auto& m : c.members) EnsureLibraries(m.type);
            bool system = c.library.empty();
            U8(c.hasTypes ? (system ? 4 : 5) : (system ? 2 : 3));
            I32(id);
            String(c.name);
            I32(static_cast<std::int32_t>(c.members.size()));
            for (const auto& m : c.members) String(m.name);
            if (c.hasTypes) {
                TypeKinds(c.members);
                for (const auto& m : c.members) AdditionalInfo(m.type);
            }
            if (!system) I32(library);
        }
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            const Value& v = o.members[i];
            // Tested before null because a typed primitive has no record byte of its own, and its
            // full width is expected here.
            if (c.hasTypes && c.members[i].type.kind == BinaryType::Primitive) {
                Bits(v.bits, PrimitiveSize(c.members[i].type.primitive));
            } else if (v.IsNull()) {
                U8(10);
            } else {
                WriteValueRecord(v);
            }
        }
    }

    // A non-null value that the layout does not type as a primitive.
    void WriteValueRecord(const Value& v) {
        if (!v.IsRef()) {
            U8(8);
            U8(static_cast<std::uint8_t>(v.primitive));
            Bits(v.bits, PrimitiveSize(v.primitive));
            return;
        }
        const Object& target = graph_.objects[v.object];
        if (target.kind == Object::Kind::String) {
            // Strings are never queued from here, so WriteObject meets one only when it is the
            // root.
            auto [id, isNew] = Id(v.object);
            if (isNew) {
                U8(6);
                I32(id);
                String(target.text);
            } else {
                U8(9);
                I32(id);
            }
            return;
        }
        if (target.kind == Object::Kind::Class && target.classInfo->valueType) {
            WriteClass(target, Id(v.object, true).first);
            return;
        }
        auto [id, isNew] = Id(v.object);
        // Queued on first meeting only, so shared objects are written once and cycles end.
        if (isNew) queue_.push_back(v.object);
        U8(9);
        I32(id);
    }

    // Expects at least 1. Runs cost one byte for 1, two up to 255 and five beyond that.
    void Nulls(std::int32_t n) {
        if (n == 1) {
            U8(10);
        } else if (n < 256) {
            U8(13);
            U8(static_cast<std::uint8_t>(n));
        } else {
            U8(14);
            I32(n);
        }
    }

    // Relies on items in ascending index order within the length. With length 5 and values at 1
    // and 2, it writes one null, two values, then a run of two nulls.
    void WriteObjectArray(const Object& o, std::int32_t id) {
        const TypeInfo& e = o.elementType;
        if (e.kind == BinaryType::Object || e.kind == BinaryType::String) {
            U8(e.kind == BinaryType::Object ? 16 : 17);
            I32(id);
            I32(o.length);
        } else {
            EnsureLibraries(e);
            U8(7);
            I32(id);
            U8(0);  // single
            I32(1);
            I32(o.length);
            U8(static_cast<std::uint8_t>(e.kind));
            AdditionalInfo(e);
        }
        std::int32_t next = 0;
        for (const auto& [at, v] : o.items) {
            // Leaving next where it is merges a stored null with the gap around it into one run.
            if (v.IsNull()) continue;
            if (at > next) Nulls(at - next);
            WriteValueRecord(v);
            next = at + 1;
        }
        if (o.length > next) Nulls(o.length - next);
    }

    const Graph& graph_;
    // By object index; 0 means not met yet, which works because the counter starts at 1.
    std::vector<std::int32_t> ids_;
    std::deque<std::uint32_t> queue_;
    std::vector<std::uint8_t> out_;
    std::int32_t counter_ = 1;
    std::uint32_t previous_ = kNone;
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::unordered_map<const ClassInfo*, std::int32_t> metadata_;
};

}  // namespace

std::vector<std::uint8_t> Writer::Write(const Graph& graph) { return Emitter(graph).Run(); }

}  // namespace game::persistence::nrbf
