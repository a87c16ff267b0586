/*
 * Converts a style document to JSON text and back. Both directions are driven by VisitFields,
 * which walks a record's members and hands them to a visitor: the Writer appends them to a string,
 * the Reader fills them from a parsed tree. Nested records go back through Object, which keeps the
 * state of the enclosing record while the inner one is handled. Reading is strict: a missing
 * member, a wrong type or a value out of range ends in a JsonError naming the place. The raw
 * strand data lies outside the visited records, so ToJson and FromJson handle it separately.
 */
#include "StyleJson.h"

#include <spdlog/fmt/fmt.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/persistence/RecordFields.h"

namespace salonstyle {

namespace {

using game::persistence::ColorState;
using game::persistence::SaveData_HairStyle;
using game::persistence::SaveData_HairStyle_Rev;
using game::persistence::SaveData_RawHairData;
using nlohmann::json;

// JSON has no NaN or infinity, so these become strings, which ToFloat turns back into numbers.
void AppendFloat(std::string& out, float f) {
    if (std::isnan(f)) {
        out += "\"NaN\"";
    } else if (std::isinf(f)) {
        out += f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        char text[32];
        // Without a precision, to_chars picks the shortest text that identifies this float, so
        // 0.1f gives 0.1 and not 0.100000001. It writes no terminating zero; the returned pointer
        // marks the end.
        auto end = std::to_chars(text, text + sizeof text, f).ptr;
        out.append(text, end);
    }
}

void AppendString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += fmt::format("\\u{:04x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// Writes a record's members as the members of one JSON object.
class Writer {
public:
    // `started`: members already stand in the open object, so the next one needs a comma.
    Writer(std::string& out, bool started) : out_(out), first_(!started) {}

    template <class R>
    void Object(const R& record) {
        out_ += '{';
        // Members of the inner record need their own comma count. Restoring the flag afterwards
        // lets the enclosing object go on where it was, even if the inner record had no members.
        bool outer = first_;
        first_ = true;
        VisitFields(record, *this);
        first_ = outer;
        out_ += '}';
    }

    // Puts the comma before a member instead of after it, so no caller has to know which member is
    // last. The name is not escaped, so it must hold no quotes or backslashes.
    void Key(const char* name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }
    void Int32(const char* n, std::int32_t v) {
        Key(n);
        out_ += std::to_string(v);
    }
    void Single(const char* n, float v) {
        Key(n);
        AppendFloat(out_, v);
    }
    void Bool(const char* n, bool v) {
        Key(n);
        out_ += v ? "true" : "false";
    }
    template <class E>
    void Enum(const char* n, const E& v, const char*) {
        Int32(n, static_cast<std::int32_t>(v));
    }
    void Text(const char* n, const std::optional<std::string>& v) {
        Key(n);
        if (v)
            AppendString(out_, *v);
        else
            out_ += "null";
    }
    // An absent array is written as null and an empty one as [], so the two stay distinct when
    // read back.
    void Floats(const char* n, const std::optional<std::vector<float>>& v) {
        Key(n);
        if (v)
            FloatArray(*v);
        else
            out_ += "null";
    }
    void Colors(const char* n, const std::optional<std::vector<ColorState>>& v) {
        Key(n);
        if (v)
            Array(*v);
        else
            out_ += "null";
    }
    template <class T>
    void List(const char* n, const std::vector<T>& v, const char*) {
        Key(n);
        Array(v);
    }

    void FloatArray(const std::vector<float>& v) {
        out_ += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out_ += ',';
            AppendFloat(out_, v[i]);
        }
        out_ += ']';
    }
    template <class T>
    void Array(const std::vector<T>& v) {
        out_ += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out_ += ',';
            Object(v[i]);
        }
        out_ += ']';
    }

private:
    std::string& out_;
    // True until the object now open has received its first member.
    bool first_ = true;
};

// Builds the document tree with every float exactly as its text reads as a
// float32, not rounded to a double first and then to a float.
struct ExactFloatParser : nlohmann::detail::json_sax_dom_parser<json> {
    using Base = nlohmann::detail::json_sax_dom_parser<json>;
    using Base::Base;
    // Called for numbers with a fraction or exponent; plain integers take another path. For
    // example, 1.00000005960464477540 lies just above the midpoint of two floats: through a double
    // it would land on the midpoint and then fall to 1.0, while read directly it gives the float
    // above. Widening that float to double loses nothing, so ToFloat gets it back. If the text
    // does not fit a float, the double stays and ToFloat judges it.
    bool number_float(double value, const std::string& text) {
        float f = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
        if (ec == std::errc() && end == text.data() + text.size()) value = f;
        return Base::number_float(value, text);
    }
};

// Being noreturn, it can end functions such as ToFloat that have no value to return.
[[noreturn]] void Fail(const std::string& what) { throw JsonError(what); }

float ToFloat(const json& j, const std::string& where) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Checked before the cast, because converting a double beyond the float range is
        // undefined. 1e39 is refused here; infinity has to be spelled as a string.
        if (std::abs(d) > std::numeric_limits<float>::max()) Fail(where + " is out of the float32 range");
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    Fail(where + " is not a number");
}

// Accepts only numbers written as integers: 3.0 is refused. The limit high must be at least 0 and
// below the int64 maximum, since it is cast to unsigned and high + 1 is formed.
std::int64_t ToInteger(const json& j, const std::string& where, std::int64_t low, std::int64_t high) {
    if (!j.is_number_integer()) Fail(where + " is not an integer");
    // An unsigned value beyond int64 would wrap when converted: 18446744073709551615 would become
    // -1 and pass as an int32. Replacing anything too large by high + 1 makes the range check
    // below refuse it.
    std::int64_t v = j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                         ? high + 1
                         : j.get<std::int64_t>();
    if (v < low || v > high) Fail(fmt::format("{} is out of range ({} to {})", where, low, high));
    return v;
}

// Reads a record's members from one JSON object; every member must be there.
class Reader {
public:
    template <class R>
    void Object(const json& j, R& record, const std::string& where) {
        if (!j.is_object()) Fail(where + " is not an object");
        // Records nest through Array, so the enclosing object and its path are put back once the
        // inner one is read. Otherwise the outer record's remaining members would be looked up in
        // the inner object.
        const json* outer = current_;
        std::string outerWhere = where_;
        current_ = &j;
        where_ = where;
        VisitFields(record, *this);
        current_ = outer;
        where_ = outerWhere;
    }

    // Works only inside Object, which sets the current object. Members in the JSON that the record
    // does not ask for are ignored.
    const json& Member(const char* name) {
        auto it = current_->find(name);
        if (it == current_->end()) Fail(fmt::format("{} has no \"{}\"", where_, name));
        return *it;
    }
    std::string Where(const char* name) const { return where_ + "." + name; }

    void Int32(const char* n, std::int32_t& v) {
        v = static_cast<std::int32_t>(ToInteger(Member(n), Where(n), INT32_MIN, INT32_MAX));
    }
    void Single(const char* n, float& v) { v = ToFloat(Member(n), Where(n)); }
    void Bool(const char* n, bool& v) {
        const json& j = Member(n);
        if (!j.is_boolean()) Fail(Where(n) + " is not true or false");
        v = j.get<bool>();
    }
    // Checks only the int32 range, so a number that matches no enumerator is kept as it is.
    template <class E>
    void Enum(const char* n, E& v, const char*) {
        v = static_cast<E>(ToInteger(Member(n), Where(n), INT32_MIN, INT32_MAX));
    }
    void Text(const char* n, std::optional<std::string>& v) {
        const json& j = Member(n);
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) Fail(Where(n) + " is not a string");
        v = j.get<std::string>();
    }
    void Floats(const char* n, std::optional<std::vector<float>>& v) {
        const json& j = Member(n);
        if (j.is_null()) {
            v.reset();
            return;
        }
        v = FloatArray(j, Where(n));
    }
    void Colors(const char* n, std::optional<std::vector<ColorState>>& v) {
        const json& j = Member(n);
        if (j.is_null()) {
            v.reset();
            return;
        }
        v = Array<ColorState>(j, Where(n));
    }
    template <class T>
    void List(const char* n, std::vector<T>& v, const char*) {
        v = Array<T>(Member(n), Where(n));
    }

    static std::vector<float> FloatArray(const json& j, const std::string& where) {
        if (!j.is_array()) Fail(where + " is not an array");
        std::vector<float> out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) out.push_back(ToFloat(j[i], fmt::format("{}[{}]", where, i)));
        return out;
    }
    template <class T>
    std::vector<T> Array(const json& j, const std::string& where) {
        if (!j.is_array()) Fail(where + " is not an array");
        // The records are created first and filled in place. The index goes into the path, so an
        // error can point to an element such as style.name[2].
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) Object(j[i], out[i], fmt::format("{}[{}]", where, i));
        return out;
    }

private:
    // Borrowed from the tree being read, which must outlive the call to Object.
    const json* current_ = nullptr;
    std::string where_;
};

std::vector<std::uint8_t> ByteArray(const json& j, const char* where) {
    if (!j.is_array()) Fail(fmt::format("{} is not an array", where));
    std::vector<std::uint8_t> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
        out.push_back(static_cast<std::uint8_t>(ToInteger(j[i], fmt::format("{}[{}]", where, i), 0, 255)));
    return out;
}

void AppendBytes(std::string& out, const std::vector<std::uint8_t>& bytes) {
    out += '[';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(bytes[i]);
    }
    out += ']';
}

// Checks that positions and colors describe the same number of strands: 40 positions make 2
// strands and need 180 colors. Both arrays may be empty.
SaveData_RawHairData ReadRaw(const json& j) {
    if (!j.is_object()) Fail("raw is not an object");
    auto positions = j.find("positions");
    auto colors = j.find("colors");
    if (positions == j.end() || colors == j.end()) Fail("raw needs \"positions\" and \"colors\"");
    SaveData_RawHairData raw;
    raw.positions = Reader::FloatArray(*positions, "raw.positions");
    raw.colors = ByteArray(*colors, "raw.colors");
    // The raw file has no header: only whole slots read back as they were written.
    std::size_t slots = raw.positions.size() / SaveData_RawHairData::kFloatsPerSlot;
    // The remainder is tested as well, because the division rounds down: 41 positions would
    // otherwise count as 2 strands and pass with 180 colors.
    if (raw.positions.size() % SaveData_RawHairData::kFloatsPerSlot != 0 ||
        raw.colors.size() != slots * SaveData_RawHairData::kBytesPerSlot)
        Fail(fmt::format("raw must hold 20 positions and 90 colors per strand, not {} and {}", raw.positions.size(),
                         raw.colors.size()));
    return raw;
}

}  // namespace

std::string ToJson(const StyleDocument& document) {
    std::string out;
    out.reserve(4096);
    bool old = std::holds_alternative<SaveData_HairStyle>(document.style);
    out += old ? "{\"format\":\"old\"" : "{\"format\":\"rev\"";
    // "format" already stands in the open object, and the style's members follow it at the same
    // level, so the first one needs a comma.
    Writer writer(out, true);
    std::visit([&](const auto& style) { VisitFields(style, writer); }, document.style);
    if (document.raw) {
        writer.Key("raw");
        out += "{\"positions\":";
        writer.FloatArray(document.raw->positions);
        out += ",\"colors\":";
        AppendBytes(out, document.raw->colors);
        if (!document.rawRest.empty()) {
            out += ",\"rest\":";
            AppendBytes(out, document.rawRest);
        }
        out += '}';
    }
    out += "}\n";
    return out;
}

StyleDocument FromJson(const std::string& text) {
    json j;
    // The false turns off the parser's exceptions; bad syntax shows up as a failed parse on the
    // next line and is reported as a JsonError like other faults.
    ExactFloatParser parser(j, false);
    if (!json::sax_parse(text, &parser) || j.is_discarded()) Fail("the file is not valid JSON");
    if (!j.is_object()) Fail("the JSON is not an object");
    auto format = j.find("format");
    if (format == j.end() || !format->is_string() || (*format != "rev" && *format != "old"))
        Fail("\"format\" must be \"rev\" or \"old\"");
    StyleDocument document;
    Reader reader;
    if (*format == "rev") {
        SaveData_HairStyle_Rev style;
        // The style's members are read from the root object itself; "style" is only the name that
        // error messages use for it.
        reader.Object(j, style, "style");
        document.style = std::move(style);
    } else {
        SaveData_HairStyle style;
        reader.Object(j, style, "style");
        document.style = std::move(style);
    }
    // A null "raw" counts the same as none, which leaves the document without raw data.
    if (auto raw = j.find("raw"); raw != j.end() && !raw->is_null()) {
        document.raw = ReadRaw(*raw);
        if (auto rest = raw->find("rest"); rest != raw->end()) {
            document.rawRest = ByteArray(*rest, "raw.rest");
            // The rest follows the last whole strand, so it must be shorter than one slot; a
            // longer one would be read back as another strand.
            if (document.rawRest.size() >= SaveData_RawHairData::kFileBytesPerSlot)
                Fail(fmt::format("raw.rest holds {} bytes; a whole strand belongs in positions and colors",
                                 document.rawRest.size()));
        }
    }
    return document;
}

}  // namespace salonstyle
