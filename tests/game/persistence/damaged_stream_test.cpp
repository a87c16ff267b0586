// Damaged and crafted main files: each is a deserialize error with a message, never
// a crash, a hang or an allocation the file cannot account for.
#include <gtest/gtest.h>

#include <cstring>

#include "StyleSamples.h"
#include "game/persistence/RecordFields.h"
#include "game/persistence/StyleStream.h"
#include "game/persistence/nrbf/Error.h"

using namespace game::persistence;

namespace {

// Feeds broken bytes to StyleStream::Read and judges the result by the text of the error. Two
// tests damage fixture files, by cutting them at every length and by flipping bits in every byte.
// The others build streams with the Stream helper, whose calls chain and append one record or
// field each, so a case spells out the bytes it breaks. Outcome turns each read into a string that
// the tests can search.
const char* const kFixtures[] = {"empty_rev.bytes", "old_style.bytes", "snap_2025-01-02_14-05-09_3.bytes"};

// The reader's outcome: "" when the stream read, else the error's message.
std::string Outcome(std::span<const std::uint8_t> bytes) {
    // Only nrbf::Error is caught: an exception of another type, such as a failed allocation,
    // escapes and fails the test.
    try {
        StyleStream::Read(bytes);
        return "";
    } catch (const nrbf::Error& e) {
        return e.what();
    }
}

// Hand-made streams, record by record.
struct Stream {
    std::vector<std::uint8_t> bytes;
    Stream& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // Lowest byte first. The cast to unsigned makes the shift work on the plain bits, so -1
    // becomes four 0xFF bytes and 1 becomes 01 00 00 00.
    Stream& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The length goes first, seven bits to a byte with the lowest group first; the top bit says
    // that another byte follows. A length of 200 is written as C8 01.
    Stream& Str(const std::string& s) {
        std::size_t n = s.size();
        for (; n >= 0x80; n >>= 7) U8(static_cast<std::uint8_t>(n | 0x80));
        U8(static_cast<std::uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Naming a root other than 1 makes the stream promise an object that the test can then leave
    // out.
    Stream& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // The library gets id 2, the number that the class records below give as their library.
    Stream& Library() { return U8(12).I32(2).Str(kStyleLibrary); }
    // A revised root whose seven members are all references to object `target`.
    Stream& RevRoot(std::int32_t target) {
        U8(5).I32(1).Str("HairStateSaver+SaveData_HairStyle_Rev").I32(7);
        for (const char* m : {"objects", "objectsLow", "objectsBack", "objectsMustache", "characterIndex",
                              "clothingIndex", "accessories"})
            Str(m);
        for (int i = 0; i < 7; ++i) U8(2);  // all typed Object
        I32(2);
        for (int i = 0; i < 4; ++i) U8(9).I32(target);
        // Members typed Object need a whole record for each value: 8 starts a boxed primitive, the
        // second 8 says 32-bit integer, and the value follows.
        U8(8).U8(8).I32(0).U8(8).U8(8).I32(0);
        return U8(9).I32(target);
    }
    // A list of SaveObject_Rev whose _items is object `items` and _size `size`.
    Stream& List(std::int32_t id, std::int32_t items, std::int32_t size) {
        // Record 2 has no library id and no member types, so the values come straight after the
        // member names.
        U8(2).I32(id).Str("System.Collections.Generic.List`1[[HairStateSaver+SaveObject_Rev, " +
                          std::string(kStyleLibrary) + "]]");
        I32(3).Str("_items").Str("_size").Str("_version");
        return U8(9).I32(items).U8(8).U8(8).I32(size).U8(8).U8(8).I32(0);
    }
    Stream& End() { return U8(11); }
};

}  // namespace

TEST(DamagedStream, EveryTruncationIsADeserializeError) {
    for (const char* name : kFixtures) {
        auto bytes = samples::FixtureBytes(name);
        ASSERT_FALSE(bytes.empty());
        // Starts at no bytes at all and ends one byte short, so even a stream that lacks just its
        // final byte must be refused.
        for (std::size_t n = 0; n < bytes.size(); ++n)
            EXPECT_NE(Outcome(std::span(bytes.data(), n)), "") << name << " cut to " << n << " bytes";
    }
}

TEST(DamagedStream, FlippedBytesNeverCrash) {
    for (const char* name : kFixtures) {
        auto bytes = samples::FixtureBytes(name);
        int errors = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
                // A fresh copy each time, so one byte at most is damaged in each read.
                auto damaged = bytes;
                damaged[i] ^= mask;
                errors += Outcome(damaged).empty() ? 0 : 1;
            }
        // A flip inside a plain value can still give a readable stream, so not every one has to be
        // an error. Getting through the loop is the main check.
        EXPECT_GT(errors, 0) << name;
    }
}

TEST(DamagedStream, CraftedStreamsFailWithAReason) {
    struct Case {
        const char* what;
        Stream stream;
        // A part of the expected error text, so the case has to fail for its own reason and not
        // for some other one.
        const char* message;
    };
    std::vector<Case> cases;
    cases.push_back({"no header", Stream().Library().End(), "header"});
    cases.push_back({"root never comes", Stream().Header(5).Library().End(), "root object 5 never comes"});
    cases.push_back(
        {"dangling reference", Stream().Header().Library().RevRoot(42).End(), "object 42 that never comes"});
    cases.push_back({"root of another class",
                     Stream().Header().Library().U8(5).I32(1).Str("Player").I32(0).I32(2).End(), "Player"});
    // The array claims 2147483647 elements with a single byte behind it. The count has to be held
    // against the bytes left before space is reserved.
    cases.push_back({"huge primitive array", Stream().Header().Library().U8(15).I32(1).I32(0x7FFFFFFF).U8(11).End(),
                     "runs past the end"});
    cases.push_back({"huge member count", Stream().Header().Library().U8(5).I32(1).Str("X").I32(0x40000000).End(),
                     "runs past the end"});
    // FF 7F decodes to 127 + 127 * 128 = 16383 characters, far more than the stream still has.
    cases.push_back(
        {"string longer than the stream", Stream().Header().U8(6).I32(1).U8(0xFF).U8(0x7F).End(), "runs past the end"});
    // Five bytes in a row say that more follows, which is already more than a 32-bit length can
    // need.
    cases.push_back({"string length of six bytes",
                     Stream().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x01).End(),
                     "string length out of range"});
    // The array has two slots and the run of nulls claims three.
    cases.push_back({"nulls past the array", Stream().Header().U8(16).I32(1).I32(2).U8(13).U8(3).End(), "nulls"});
    cases.push_back(
        {"object defined twice", Stream().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End(), "defined twice"});
    // Record 1 borrows the class layout of an earlier object, here 77, which was not defined.
    cases.push_back({"unknown class reused", Stream().Header().U8(1).I32(1).I32(77).End(), "unknown object 77"});
    cases.push_back({"unknown record", Stream().Header().U8(0x55).End(), "record type 85"});
    cases.push_back({"no message end", Stream().Header().Library(), "ends after"});
    {
        // A list whose array is itself: a cycle.
        Stream s;
        s.Header().Library().RevRoot(3).List(3, 3, 0).End();
        cases.push_back({"cycle", s, "not an array"});
    }
    {
        // Two billion strands claimed, held by one run of nulls: refused without building them.
        Stream s;
        s.Header().Library().RevRoot(3).List(3, 4, 0x7FFFFFFF);
        s.U8(7).I32(4).U8(0).I32(1).I32(0x7FFFFFFF).U8(4).Str("HairStateSaver+SaveObject_Rev").I32(2);
        // One short record fills every slot, so the claimed length cannot be refused for lack of
        // bytes as in the primitive array case.
        s.U8(14).I32(0x7FFFFFFF).End();
        cases.push_back({"list of nulls", s, "null element"});
    }
    {
        Stream s;
        s.Header();
        // Each array has one slot and the next array fills it. There is no end record because the
        // depth error is expected before the bytes run out.
        for (int i = 0; i < 200; ++i) s.U8(16).I32(i + 1).I32(1);  // arrays nested in arrays
        cases.push_back({"deep nesting", s, "nest too deeply"});
    }
    for (auto& c : cases) {
        // A stream that reads without error gives "", which contains none of the messages, so that
        // fails the case as well.
        std::string outcome = Outcome(c.stream.bytes);
        EXPECT_NE(outcome.find(c.message), std::string::npos) << c.what << ": \"" << outcome << "\"";
    }
}

TEST(DamagedStream, SharedObjectsCannotMultiplyWork) {
    // 4000 strands that all reuse one old strand whose colour array holds 4000
    // references to one colour: 16 million colours from a few kilobytes.
    Stream s;
    s.Header().Library();
    s.U8(5).I32(1).Str("HairStateSaver+SaveData_HairStyle").I32(7);
    for (const char* m :
         {"objects", "objectsLow", "objectsBack", "objectsMustache", "characterIndex", "clothingIndex", "accessories"})
        s.Str(m);
    for (int i = 0; i < 7; ++i) s.U8(2);
    s.I32(2);
    // All four lists refer to list 3, which multiplies the work by four once more.
    for (int i = 0; i < 4; ++i) s.U8(9).I32(3);
    s.U8(8).U8(8).I32(0).U8(8).U8(8).I32(0).U8(10);
    s.U8(2).I32(3).Str("System.Collections.Generic.List`1[[HairStateSaver+SaveObject, " + std::string(kStyleLibrary) +
                       "]]");
    s.I32(3).Str("_items").Str("_size").Str("_version").U8(9).I32(4).U8(8).U8(8).I32(4000).U8(8).U8(8).I32(0);
    s.U8(16).I32(4).I32(4000);
    for (int i = 0; i < 4000; ++i) s.U8(9).I32(5);
    // The one strand, its members untyped: colorStates refers to array 6.
    const char* members[] = {"color",        "style",         "posx",
                             "posy",         "posz",          "angx",
                             "angy",         "angz",          "isBehindCharacter",
                             "bendFactor",   "width",         "isCut",
                             "phase",        "length",        "brightnessOffset",
                             "isStubble",    "isShaved",      "isRubberBandHair",
                             "ponyTailLeft", "ponyTailRight", "isFacialHair",
                             "row",          "mirrored",      "cpcount",
                             "controlx",     "controly",      "colorStates",
                             "column"};
    // Record 3 gives names without types, so each of the 28 values below must be a complete
    // record, in the order of `members`.
    s.U8(3).I32(5).Str("HairStateSaver+SaveObject").I32(28);
    for (const char* m : members) s.Str(m);
    s.I32(2);
    for (const char* m : members) {
        std::string name = m;
        // An enum is an object of its own with a single integer member. The negative ids keep
        // these two apart from the numbered objects around them.
        if (name == "color" || name == "style") {
            s.U8(3).I32(name == "color" ? -101 : -102).Str(name == "color" ? kHairColorClass : kHairStyleClass);
            s.I32(1).Str("value__").I32(2).U8(8).U8(8).I32(0);
        } else if (name == "colorStates") {
            s.U8(9).I32(6);
        } else if (name == "controlx" || name == "controly") {
            s.U8(10);
        } else if (name == "row" || name == "cpcount" || name == "column") {
            s.U8(8).U8(8).I32(0);
        } else if (name.starts_with("is") || name.starts_with("ponyTail") || name == "mirrored") {
            // Type 1 is a boolean, one byte. The prefixes pick out the flags; whatever is left
            // after this branch is written as a float.
            s.U8(8).U8(1).U8(0);
        } else {
            s.U8(8).U8(11).I32(0);
        }
    }
    s.U8(16).I32(6).I32(4000);
    for (int i = 0; i < 4000; ++i) s.U8(9).I32(7);
    s.U8(2).I32(7).Str("HairStateSaver+ColorState").I32(18);
    for (const char* part : {"color", "colorhi", "colorsh", "scolor", "scolorhi", "scolorsh"})
        for (const char* channel : {"_r", "_g", "_b"}) s.Str(std::string(part) + channel);
    // 0x3F800000 is the bit pattern of 1.0f, written for each of the 6 * 3 channels.
    for (int i = 0; i < 18; ++i) s.U8(8).U8(11).I32(0x3F800000);
    s.End();
    std::string outcome = Outcome(s.bytes);
    // Each record is well formed, so the reader has to stop because of the total work that
    // following the references would cause.
    EXPECT_NE(outcome.find("more records than it holds"), std::string::npos) << outcome;
}
