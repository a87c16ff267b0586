/*
 * Turns the bytes of an MS-NRBF stream into a Graph in one forward pass, followed by a pass that
 * links the objects. Run checks the header, then hands each top-level record to ReadObject;
 * classes and arrays read their contents through ReadValue and ReadRecordValue, which call
 * ReadObject again for objects written in place. All of them advance one shared cursor and fill
 * shared tables of objects, class layouts and libraries. Layouts and libraries must be defined
 * before they are used, but a reference may name an object that comes later, so references stay
 * stream ids until Resolve. Malformed input throws Error.
 */
#include "game/persistence/nrbf/Reader.h"

#include <spdlog/fmt/fmt.h>

#include <bit>
#include <cstring>
#include <string>
#include <unordered_map>

#include "game/persistence/nrbf/Error.h"

namespace game::persistence::nrbf {

namespace {

// Unscoped, so a raw type byte compares with these directly. IsObjectRecord relies on the values
// from kClassWithId to kBinaryArray being contiguous.
enum Record : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// Inline records nest (a class member written in place); real streams nest a
// level or two, so this only stops a crafted stream from exhausting the stack.
constexpr int kMaxDepth = 64;

// Invalid UTF-8 becomes U+FFFD, as the format's own reader decodes it, so every
// string the graph holds can be printed and written back.
std::string SanitizeUtf8(const std::uint8_t* p, std::size_t n) {
    std::string out;
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        std::uint8_t c = p[i];
        // The leading byte gives the sequence length: 0xE2 >> 4 is 0xE, so three bytes. A stray
        // continuation byte such as 0x80 matches no pattern and gets 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Checked before the loop below, which would otherwise read past the buffer on a sequence
        // cut off at the end.
        bool ok = len > 0 && i + len <= n;
        std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (ok) {
            // An overlong form spells a small code point in too many bytes: C0 80 decodes to 0,
            // below 0x80, and is refused. Surrogates and values above 0x10FFFF are refused as
            // well.
            bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
            ok = !overlong && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (ok) {
            out.append(reinterpret_cast<const char*>(p + i), len);
            i += len;
        } else {
            // Only one byte is skipped, so the bytes after it get their own chance: E2 41 becomes
            // U+FFFD followed by "A".
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

// Good for one stream, since Run gives its graph away. The `at` passed between the methods is
// normally the offset of the record's type byte, so that an error points at the record's start and
// not at wherever the cursor has got to.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    Graph Run() {
        if (U8() != kHeader) Fail("the stream does not start with a header record");
        // Kept as a stream id until the loop is done, because the root's index is unknown before
        // its record has been read.
        std::int32_t rootId = I32();
        I32();  // header id
        std::int32_t major = I32();
        std::int32_t minor = I32();
        if (major != 1 || minor != 0) Fail(fmt::format("unknown format version {}.{}", major, minor));
        for (;;) {
            std::size_t at = pos_;
            std::uint8_t type = U8();
            // The end record is the only regular way out; a stream that stops without one fails in
            // U8.
            if (type == kMessageEnd) break;
            if (type == kBinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(type)) FailAt(at, fmt::format("record type {} cannot stand at the top level", type));
            ReadObject(type, at, 0);
        }
        // Has to wait for the last record, since a reference may point forward. The root is looked
        // up in index_ directly and so is already an index.
        Resolve();
        auto root = index_.find(rootId);
        if (root == index_.end()) Fail(fmt::format("the root object {} never comes", rootId));
        graph_.root = root->second;
        // Moving keeps the deque's elements where they are, so each classInfo pointer stays valid.
        // A copy would leave them pointing into this Parser's own deque.
        return std::move(graph_);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw Error(what); }
    [[noreturn]] void FailAt(std::size_t at, const std::string& what) const {
        throw Error(fmt::format("{} (at byte {})", what, at));
    }

    // Cannot wrap around: the cursor advances only after a check against what is left, so pos_
    // never exceeds the size.
    std::size_t Left() const { return bytes_.size() - pos_; }
    void Need(std::size_t n) const {
        if (n > Left()) FailAt(pos_, fmt::format("the stream ends after {} bytes", bytes_.size()));
    }
    std::uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }
    // Little-endian, zero-extended to 64 bits: 01 02 00 00 gives 0x201, or 513. A negative Int32
    // therefore has zero upper bits, just as Value::Int32 stores it.
    std::uint64_t Bits(int size) {
        Need(static_cast<std::size_t>(size));
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += static_cast<std::size_t>(size);
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4))); }
    // A count that must be non-negative and, at `minBytes` each, fit in what is left.
    std::int32_t Count(const char* what, std::size_t minBytes) {
        std::size_t at = pos_;
        std::int32_t n = I32();
        if (n < 0) FailAt(at, fmt::format("negative {} {}", what, n));
        // Dividing avoids the overflow that n * minBytes could cause. With 10 bytes left at 4
        // each, 10 / 4 is 2, so a count of 3 fails. A minBytes of 0 leaves the check to the
        // caller.
        if (minBytes > 0 && static_cast<std::size_t>(n) > Left() / minBytes)
            FailAt(at, fmt::format("{} {} runs past the end of the stream", what, n));
        return n;
    }

    // The length prefix holds seven bits per byte, lowest first, with the top bit meaning that
    // more follow: AC 02 is 44 + (2 << 7) = 300 bytes.
    std::string String() {
        std::size_t at = pos_;
        std::uint32_t n = 0;
        for (int i = 0;; ++i) {
            std::uint8_t c = U8();
            // The fifth byte starts at bit 28, so a value up to 7 keeps the length within 31 bits.
            if (i == 4 && c > 0x07) FailAt(at, "string length out of range");
            n |= static_cast<std::uint32_t>(c & 0x7F) << (7 * i);
            if (!(c & 0x80)) break;
            if (i == 4) FailAt(at, "string length out of range");
        }
        if (n > Left()) FailAt(at, fmt::format("string of {} bytes runs past the end of the stream", n));
        std::string s = SanitizeUtf8(bytes_.data() + pos_, n);
        // Advances by the stream's length, not s.size(), which is larger when invalid bytes were
        // replaced by the three-byte U+FFFD.
        pos_ += n;
        return s;
    }

    // Records that define an object with an id of its own; references, nulls, typed primitives and
    // library records are left out.
    static bool IsObjectRecord(std::uint8_t type) {
        return (type >= kClassWithId && type <= kBinaryArray) || type == kArraySinglePrimitive ||
               type == kArraySingleObject || type == kArraySingleString;
    }

    void ReadLibrary() {
        std::size_t at = pos_;
        std::int32_t id = I32();
        std::string name = String();
        // Library ids have their own table, so one may equal an object id without a clash.
        if (!libraries_.emplace(id, std::move(name)).second) FailAt(at, fmt::format("library {} defined twice", id));
    }
    const std::string& Library(std::int32_t id, std::size_t at) const {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) FailAt(at, fmt::format("unknown library {}", id));
        return it->second;
    }

    // Refuses types without a fixed size, such as Char, Decimal and String. What it returns has a
    // non-zero size, which ReadArrayBody depends on when it divides.
    PrimitiveType Primitive(std::size_t at) {
        auto t = static_cast<PrimitiveType>(U8());
        if (PrimitiveSize(t) == 0) FailAt(at, fmt::format("unsupported primitive type {}", static_cast<int>(t)));
        return t;
    }

    // Reads what follows a type's kind byte. How much that is depends on the kind, and it is
    // nothing at all for strings, plain objects and their arrays, so a wrong kind would shift
    // everything read after it.
    TypeInfo AdditionalInfo(BinaryType kind) {
        std::size_t at = pos_;
        TypeInfo t;
        t.kind = kind;
        switch (kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = Primitive(at);
                break;
            case BinaryType::SystemClass:
                t.className = String();
                break;
            case BinaryType::Class:
                t.className = String();
                t.library = Library(I32(), at);
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                FailAt(at, fmt::format("unknown member type {}", static_cast<int>(kind)));
        }
        return t;
    }
    BinaryType Kind() {
        std::size_t at = pos_;
        std::uint8_t k = U8();
        if (k > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            FailAt(at, fmt::format("unknown member type {}", k));
        return static_cast<BinaryType>(k);
    }

    // Called once an object is complete, so objects written in place get lower indexes than their
    // owner: if object 1 holds string 2 inline, the string takes index 0 and the owner index 1.
    void Register(std::int32_t id, Object object, std::size_t at) {
        if (index_.count(id)) FailAt(at, fmt::format("object {} defined twice", id));
        index_.emplace(id, graph_.Add(std::move(object)));
    }

    // Reads the object record whose type byte was just read; returns its stream id.
    std::int32_t ReadObject(std::uint8_t type, std::size_t at, int depth) {
        // Top-level records have depth 0 and each object written in place adds one, so depth 64 is
        // still read and 65 fails.
        if (depth > kMaxDepth) FailAt(at, "records nest too deeply");
        switch (type) {
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                return ReadClass(type, at, depth);
            case kBinaryObjectString: {
                std::int32_t id = I32();
                Object o;
                o.kind = Object::Kind::String;
                o.text = String();
                Register(id, std::move(o), at);
                return id;
            }
            case kArraySinglePrimitive: {
                std::int32_t id = I32();
                // Not checked against the bytes left, because the element type comes after the
                // length; ReadArrayBody does it once the size is known.
                std::int32_t length = Count("array length", 0);
                TypeInfo element;
                element.kind = BinaryType::Primitive;
                element.primitive = Primitive(at);
                Register(id, ReadArrayBody(length, element, at, depth), at);
                return id;
            }
            case kArraySingleObject:
            case kArraySingleString: {
                std::int32_t id = I32();
                // The length may rightly exceed the bytes left, since a single null-run record can
                // cover many elements.
                std::int32_t length = Count("array length", 0);
                TypeInfo element;
                element.kind = type == kArraySingleObject ? BinaryType::Object : BinaryType::String;
                Register(id, ReadArrayBody(length, element, at, depth), at);
                return id;
            }
            case kBinaryArray:
                return ReadBinaryArray(at, depth);
            default:
                FailAt(at, fmt::format("record type {} is not an object", type));
        }
    }

    // The layout is either spelled out in the record or borrowed from an earlier object by id; the
    // member values then follow in the layout's order.
    std::int32_t ReadClass(std::uint8_t type, std::size_t at, int depth) {
        std::int32_t id = I32();
        const ClassInfo* info = nullptr;
        if (type == kClassWithId) {
            std::int32_t metadataId = I32();
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end())
                FailAt(at, fmt::format("object {} reuses the class of unknown object {}", id, metadataId));
            info = it->second;
        } else {
            ClassInfo c;
            c.name = String();
            // Every name takes at least its length byte, so a count larger than the bytes left is
            // refused before resize allocates for it.
            std::int32_t n = Count("member count", 1);
            c.members.resize(static_cast<std::size_t>(n));
            for (auto& m : c.members) m.name = String();
            c.hasTypes = type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes;
            if (c.hasTypes) {
                // Two passes, as the stream lists the kinds of all members first and their details
                // afterwards; merging the loops would misread any class with more than one member.
                for (auto& m : c.members) m.type.kind = Kind();
                for (auto& m : c.members) m.type = AdditionalInfo(m.type.kind);
            }
            if (type == kClassWithMembers || type == kClassWithMembersAndTypes) c.library = Library(I32(), at);
            info = graph_.AddClass(std::move(c));
            // Recorded before the member values are read, so that an object nested in this one can
            // already borrow the layout by this id.
            if (!metadata_.emplace(id, info).second) FailAt(at, fmt::format("object {} defined twice", id));
        }
        // Built as a local because reading the members may add objects to the graph, and that can
        // move the ones already in its vector.
        Object o;
        o.kind = Object::Kind::Class;
        o.classInfo = info;
        o.members.reserve(info->members.size());
        // Without member types each member keeps the default kind Object, so its value is read as
        // a record.
        for (const auto& m : info->members) o.members.push_back(ReadValue(m.type, depth));
        Register(id, std::move(o), at);
        return id;
    }

    std::int32_t ReadBinaryArray(std::size_t at, int depth) {
        std::int32_t id = I32();
        std::uint8_t shape = U8();
        if (shape > 5) FailAt(at, fmt::format("unknown array shape {}", shape));
        std::int32_t rank = Count("array rank", 4);
        if (rank != 1) FailAt(at, fmt::format("arrays of rank {} are not supported", rank));
        std::int32_t length = Count("array length", 0);
        // Shapes 3 to 5 carry a lower bound per dimension, here just one. It is read to move the
        // cursor and then dropped; positions in the graph count from 0.
        if (shape >= 3) I32();  // lower bound
        TypeInfo element = AdditionalInfo(Kind());
        Register(id, ReadArrayBody(length, element, at, depth), at);
        return id;
    }

    // Primitives lie back to back and are copied as one block; other elements come as one record
    // each, apart from runs of nulls.
    Object ReadArrayBody(std::int32_t length, const TypeInfo& element, std::size_t at, int depth) {
        Object o;
        o.length = length;
        o.elementType = element;
        if (element.kind == BinaryType::Primitive) {
            o.kind = Object::Kind::PrimitiveArray;
            std::size_t size = static_cast<std::size_t>(PrimitiveSize(element.primitive));
            if (static_cast<std::size_t>(length) > Left() / size)
                FailAt(at, fmt::format("array of {} values runs past the end of the stream", length));
            o.data.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                          bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + size * static_cast<std::size_t>(length)));
            pos_ += size * static_cast<std::size_t>(length);
            return o;
        }
        o.kind = Object::Kind::ObjectArray;
        std::int64_t i = 0;
        // No storage is reserved from the length, so memory grows with the records really present
        // and not with the length the stream claims.
        while (i < length) {
            std::size_t elementAt = pos_;
            std::uint8_t type = U8();
            while (type == kBinaryLibrary) {
                ReadLibrary();
                elementAt = pos_;
                type = U8();
            }
            std::int64_t nulls = 0;
            if (type == kObjectNull) nulls = 1;
            if (type == kObjectNullMultiple256) nulls = U8();
            if (type == kObjectNullMultiple) nulls = I32();
            if (type == kObjectNull || type == kObjectNullMultiple256 || type == kObjectNullMultiple) {
                // A run of zero would not advance and one that is too long would pass the end. For
                // length 5 with one object first, i is 1 and a run of 4 just fits, leaving one
                // item at position 0.
                if (nulls < 1 || nulls > length - i)
                    FailAt(elementAt, fmt::format("a run of {} nulls does not fit the array", nulls));
                i += nulls;
                continue;
            }
            o.items.emplace_back(static_cast<std::int32_t>(i), ReadRecordValue(type, elementAt, depth));
            ++i;
        }
        return o;
    }

    Value ReadValue(const TypeInfo& type, int depth) {
        std::size_t at = pos_;
        // A member declared primitive has no record byte; its raw value follows at once.
        if (type.kind == BinaryType::Primitive) {
            Value v;
            v.kind = Value::Kind::Primitive;
            v.primitive = type.primitive;
            v.bits = Bits(PrimitiveSize(type.primitive));
            return v;
        }
        std::uint8_t record = U8();
        while (record == kBinaryLibrary) {
            ReadLibrary();
            // Moved along so that an error names the value's record and not the library record
            // before it.
            at = pos_;
            record = U8();
        }
        // A member takes a single null only; the null-run records fall through and are refused in
        // ReadRecordValue.
        if (record == kObjectNull) return Value::Null();
        return ReadRecordValue(record, at, depth);
    }

    // A value written as a record: a reference, a typed primitive, or an object in place.
    Value ReadRecordValue(std::uint8_t record, std::size_t at, int depth) {
        // Holds the stream id for now. The cast keeps the bits, so a negative id comes back
        // unchanged in Resolve.
        if (record == kMemberReference) return Value::Ref(static_cast<std::uint32_t>(I32()));
        if (record == kMemberPrimitiveTyped) {
            Value v;
            v.kind = Value::Kind::Primitive;
            v.primitive = Primitive(at);
            v.bits = Bits(PrimitiveSize(v.primitive));
            return v;
        }
        if (!IsObjectRecord(record)) FailAt(at, fmt::format("record type {} cannot stand for a value", record));
        // Returns the id and not the index, although the object is already registered, because
        // Resolve translates every reference alike.
        return Value::Ref(static_cast<std::uint32_t>(ReadObject(record, at, depth + 1)));
    }

    // References hold stream ids until every object is known; then they become indexes.
    void Resolve() {
        auto fix = [&](Value& v) {
            if (!v.IsRef()) return;
            auto id = static_cast<std::int32_t>(v.object);
            auto it = index_.find(id);
            if (it == index_.end()) Fail(fmt::format("a reference to object {} that never comes", id));
            v.object = it->second;
        };
        // Must run exactly once, since a second pass would take indexes for ids. If object 7 sits
        // at index 2, a reference holding 7 becomes 2.
        for (auto& o : graph_.objects) {
            for (auto& v : o.members) fix(v);
            for (auto& item : o.items) fix(item.second);
        }
    }

    // A view only: the caller's bytes must outlive the parser. The graph copies what it keeps.
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    Graph graph_;
    // Stream object id to index in graph_.objects, filled by Register.
    std::unordered_map<std::int32_t, std::uint32_t> index_;
    // Id of the object whose record spelled out a layout, to that layout in graph_.classes.
    std::unordered_map<std::int32_t, const ClassInfo*> metadata_;
    std::unordered_map<std::int32_t, std::string> libraries_;
};

}  // namespace

Graph Reader::Read(std::span<const std::uint8_t> bytes) { return Parser(bytes).Run(); }

}  // namespace game::persistence::nrbf
