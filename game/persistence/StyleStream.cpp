/*
 * Translates hair style records to the bytes of the main file and back, with an nrbf object graph
 * as the step between. For writing, GraphBuilder turns a record into graph objects and
 * nrbf::Writer serializes them; for reading, nrbf::Reader parses the graph and RecordReader checks
 * it and copies it into records. LayoutBuilder, GraphBuilder and RecordReader are all visitors of
 * the same field lists, which keeps the values in step with the declared members. Layouts holds
 * the class descriptions that both directions share. Content that does not fit a record ends in an
 * nrbf::Error, so the caller gets a full record or none.
 */
#include "game/persistence/StyleStream.h"

#include <spdlog/fmt/fmt.h>

#include <bit>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "game/persistence/RecordFields.h"
#include "game/persistence/nrbf/Error.h"
#include "game/persistence/nrbf/Reader.h"
#include "game/persistence/nrbf/Writer.h"

namespace game::persistence {

namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::Graph;
using nrbf::MemberInfo;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

// The .NET name of a generic list, with the element class and its library inside the double
// brackets. Writing and reading both build it here, because Expect compares the whole string.
std::string ListClass(const std::string& element) {
    return "System.Collections.Generic.List`1[[" + element + ", " + kStyleLibrary + "]]";
}

TypeInfo Primitive(PrimitiveType p) {
    TypeInfo t;
    t.kind = BinaryType::Primitive;
    t.primitive = p;
    return t;
}
// Used for records, enums and arrays of records alike, which all belong to the same library. Lists
// are declared as SystemClass instead and set no library.
TypeInfo Class(std::string name) {
    TypeInfo t;
    t.kind = BinaryType::Class;
    t.className = std::move(name);
    t.library = kStyleLibrary;
    return t;
}

// Collects a record's members and their declared types from its field list.
struct LayoutBuilder {
    // Filled in visiting order, which is also the order in which GraphBuilder appends values.
    // Value n of an object therefore belongs to member n here.
    std::vector<MemberInfo> members;
    void Add(const char* name, TypeInfo type) { members.push_back({name, std::move(type)}); }
    // The field's value is ignored here and in the methods below; only its type and name count.
    // That is why a default record is enough to build a layout.
    void Int32(const char* n, const std::int32_t&) { Add(n, Primitive(PrimitiveType::Int32)); }
    void Single(const char* n, const float&) { Add(n, Primitive(PrimitiveType::Single)); }
    void Bool(const char* n, const bool&) { Add(n, Primitive(PrimitiveType::Boolean)); }
    template <class E>
    void Enum(const char* n, const E&, const char* cls) {
        Add(n, Class(cls));
    }
    void Text(const char* n, const std::optional<std::string>&) {
        TypeInfo t;
        t.kind = BinaryType::String;
        Add(n, t);
    }
    void Floats(const char* n, const std::optional<std::vector<float>>&) {
        TypeInfo t;
        t.kind = BinaryType::PrimitiveArray;
        t.primitive = PrimitiveType::Single;
        Add(n, t);
    }
    void Colors(const char* n, const std::optional<std::vector<ColorState>>&) {
        // The declared type of an array member carries "[]" after the class name, while the array
        // object itself names the bare element class.
        Add(n, Class(std::string(RecordClass<ColorState>::name) + "[]"));
    }
    template <class T>
    void List(const char* n, const std::vector<T>&, const char* element) {
        TypeInfo t;
        t.kind = BinaryType::SystemClass;
        t.className = ListClass(element);
        Add(n, t);
    }
};

// Class layouts by class name, built once; the writer's objects point at them.
class Layouts {
public:
    // The reference stays valid after the lock is released, since entries are neither moved nor
    // erased. Build runs while the lock is held and must not call Get, because the mutex is not
    // recursive.
    static const ClassInfo& Get(const std::string& name) {
        static Layouts layouts;
        std::lock_guard lock(layouts.mutex_);
        auto it = layouts.classes_.find(name);
        if (it == layouts.classes_.end()) it = layouts.classes_.emplace(name, layouts.Build(name)).first;
        return it->second;
    }

private:
    template <class T>
    static ClassInfo Record() {
        LayoutBuilder b;
        // Const, so that visiting it needs nothing but the const reference parameters of
        // LayoutBuilder.
        const T record{};
        VisitFields(record, b);
        return {RecordClass<T>::name, kStyleLibrary, std::move(b.members), true, false};
    }

    // Callers must pass a known name, since whatever is not matched falls through to the list
    // case. RecordReader makes sure of this by calling Expect before Bind.
    ClassInfo Build(const std::string& name) {
        if (name == RecordClass<SaveData_HairStyle_Rev>::name) return Record<SaveData_HairStyle_Rev>();
        if (name == RecordClass<SaveData_HairStyle>::name) return Record<SaveData_HairStyle>();
        if (name == RecordClass<SaveObject_Rev>::name) return Record<SaveObject_Rev>();
        if (name == RecordClass<SaveObject>::name) return Record<SaveObject>();
        if (name == RecordClass<SaveAccessoryObject>::name) return Record<SaveAccessoryObject>();
        if (name == RecordClass<ColorState>::name) return Record<ColorState>();
        // .NET keeps the number of an enum in a single field called value__, so an enum is laid
        // out as a class with that one member. The last flag is set for enums alone.
        if (name == kHairColorClass || name == kHairStyleClass || name == kAccessoryLocationClass)
            return {name, kStyleLibrary, {{"value__", Primitive(PrimitiveType::Int32)}}, true, true};
        // A list: "List:" + element class.
        std::string element = name.substr(5);
        // The key "List:HairStateSaver+SaveObject" leaves the element name after its first 5
        // characters. Both the list's class name and the type of its _items array are made from
        // that name.
        return {ListClass(element),
                "",
                {{"_items", Class(element + "[]")},
                 {"_size", Primitive(PrimitiveType::Int32)},
                 {"_version", Primitive(PrimitiveType::Int32)}},
                true,
                false};
    }

    std::mutex mutex_;
    std::map<std::string, ClassInfo> classes_;  // node-based: addresses stay put
};

// ---------------------------------------------------------------------------
// Records -> graph

class GraphBuilder {
public:
    // The graph is kept by reference and must outlive the builder.
    explicit GraphBuilder(Graph& graph) : graph_(graph) {}

    template <class T>
    std::uint32_t AddRecord(const T& record) {
        const ClassInfo& layout = Layouts::Get(RecordClass<T>::name);
        std::vector<Value> values;
        values.reserve(layout.members.size());
        // AddRecord calls itself through List and Colors. Each level collects into its own vector
        // and then restores the outer one; without that, the fields after a nested list would land
        // in the wrong record.
        std::vector<Value>* outer = out_;
        out_ = &values;
        VisitFields(record, *this);
        out_ = outer;
        Object o;
        o.classInfo = &layout;
        o.members = std::move(values);
        // The record joins the graph after everything it refers to, so the references in its
        // members are already known.
        return graph_.Add(std::move(o));
    }

    // The name is not used when writing; the place of the value in the member list identifies it.
    void Int32(const char*, std::int32_t v) { out_->push_back(Value::Int32(v)); }
    void Single(const char*, float v) { out_->push_back(Value::Single(v)); }
    void Bool(const char*, bool v) { out_->push_back(Value::Bool(v)); }
    template <class E>
    void Enum(const char*, const E& v, const char* cls) {
        // An enum is stored as an object of its own and the member refers to it. They are not
        // shared: two strands of the same colour get two objects.
        Object o;
        o.classInfo = &Layouts::Get(cls);
        o.members = {Value::Int32(static_cast<std::int32_t>(v))};
        out_->push_back(Value::Ref(graph_.Add(std::move(o))));
    }
    void Text(const char*, const std::optional<std::string>& text) {
        // A missing text becomes null, while an empty one is still a string object.
        if (!text) {
            out_->push_back(Value::Null());
            return;
        }
        // Equal texts share one string object, so ten accessories with the same ID refer to a
        // single entry.
        auto it = strings_.find(*text);
        if (it == strings_.end()) {
            Object o;
            o.kind = Object::Kind::String;
            o.text = *text;
            it = strings_.emplace(*text, graph_.Add(std::move(o))).first;
        }
        out_->push_back(Value::Ref(it->second));
    }
    void Floats(const char*, const std::optional<std::vector<float>>& floats) {
        if (!floats) {
            out_->push_back(Value::Null());
            return;
        }
        Object o;
        o.kind = Object::Kind::PrimitiveArray;
        o.length = static_cast<std::int32_t>(floats->size());
        o.elementType = Primitive(PrimitiveType::Single);
        // The bytes are written low byte first on any host. For example 1.0f has the bits
        // 0x3F800000 and becomes 00 00 80 3F.
        o.data.resize(floats->size() * 4);
        for (std::size_t i = 0; i < floats->size(); ++i) {
            auto bits = std::bit_cast<std::uint32_t>((*floats)[i]);
            for (int b = 0; b < 4; ++b) o.data[i * 4 + b] = static_cast<std::uint8_t>(bits >> (8 * b));
        }
        out_->push_back(Value::Ref(graph_.Add(std::move(o))));
    }
    void Colors(const char*, const std::optional<std::vector<ColorState>>& colors) {
        if (!colors) {
            out_->push_back(Value::Null());
            return;
        }
        // The array is exactly as long as the vector, without the spare slots a list has. It stays
        // a local object while AddRecord grows the graph, so a reallocation there cannot move it.
        Object o = Array(RecordClass<ColorState>::name, static_cast<std::int32_t>(colors->size()));
        for (std::size_t i = 0; i < colors->size(); ++i)
            o.items.emplace_back(static_cast<std::int32_t>(i), Value::Ref(AddRecord((*colors)[i])));
        out_->push_back(Value::Ref(graph_.Add(std::move(o))));
    }
    template <class T>
    void List(const char*, const std::vector<T>& list, const char* element) {
        auto size = static_cast<std::int32_t>(list.size());
        std::uint32_t items;
        if (list.empty()) {
            // An empty list holds its class's one shared empty array.
            auto it = emptyArrays_.find(element);
            // The map is keyed by element class: four empty strand lists share one array, and an
            // empty accessory list uses another.
            if (it == emptyArrays_.end()) it = emptyArrays_.emplace(element, graph_.Add(Array(element, 0))).first;
            items = it->second;
        } else {
            // Capacity starts at 4 and doubles, as a .NET list grows: 3 elements get an array of
            // 4, and 5 get one of 8. The slots past the last element have no entry in `items`.
            std::int64_t capacity = 4;
            while (capacity < size) capacity *= 2;
            Object a = Array(element, static_cast<std::int32_t>(capacity));
            a.items.reserve(list.size());
            for (std::size_t i = 0; i < list.size(); ++i)
                a.items.emplace_back(static_cast<std::int32_t>(i), Value::Ref(AddRecord(list[i])));
            items = graph_.Add(std::move(a));
        }
        Object o;
        o.classInfo = &Layouts::Get(std::string("List:") + element);
        // In layout order: _items, _size, _version. The version equals the size, as it would in a
        // .NET list filled by that many Add calls.
        o.members = {Value::Ref(items), Value::Int32(size), Value::Int32(size)};
        out_->push_back(Value::Ref(graph_.Add(std::move(o))));
    }

private:
    // Sets only the length and element class; the caller adds the items as pairs of index and
    // value.
    static Object Array(const char* element, std::int32_t length) {
        Object o;
        o.kind = Object::Kind::ObjectArray;
        o.length = length;
        o.elementType = Class(element);
        return o;
    }

    Graph& graph_;
    // Where the visitor methods append. It is null outside AddRecord, so they may only be called
    // through it.
    std::vector<Value>* out_ = nullptr;
    // Text to object, and below it element class to empty array. The references hold for this one
    // graph, so a builder must not be used for a second.
    std::unordered_map<std::string, std::uint32_t> strings_;
    std::unordered_map<std::string, std::uint32_t> emptyArrays_;
};

template <class Style>
std::vector<std::uint8_t> WriteStyle(const Style& style) {
    Graph graph;
    std::size_t strands =
        style.objects.size() + style.objectsLow.size() + style.objectsBack.size() + style.objectsMustache.size();
    // An estimate to avoid regrowth: a revised strand makes 3 objects (the record and two enums)
    // and an accessory at most 3 (the record, its location and its ID). The 16 covers the root,
    // five lists and their arrays. With 150 strands and 2 accessories this reserves 450 + 6 + 16 =
    // 472. Old strands can need more for their arrays, and the vector then simply grows.
    graph.objects.reserve(strands * 3 + style.accessories.size() * 3 + 16);
    graph.root = GraphBuilder(graph).AddRecord(style);
    return nrbf::Writer::Write(graph);
}

// ---------------------------------------------------------------------------
// Graph -> records

[[noreturn]] void Fail(const std::string& what) { throw nrbf::Error(what); }

// Fills records from a graph by walking the same field lists as the writer. Each visitor call
// takes the next bound member, checks its kind and type, and throws on a mismatch. Results are
// copies, so they do not depend on the graph afterwards.
class RecordReader {
public:
    RecordReader(const Graph& graph, std::size_t budget) : graph_(graph), budget_(budget) {}

    template <class T>
    T Extract(const Object& o) {
        // Expect must come first: Bind looks up a layout by class name and needs a class object
        // with a known name.
        Expect(o, RecordClass<T>::name);
        Spend(1);
        // Elements calls Extract again for nested records, so the outer frame is put aside and
        // restored. The outer record then goes on with the member after its list.
        Frame saved = frame_;
        frame_ = {&o, &Bind(o), 0};
        T record{};
        VisitFields(record, *this);
        frame_ = saved;
        return record;
    }

    const Object& Root() const { return graph_.objects[graph_.root]; }

    void Int32(const char* name, std::int32_t& x) { x = Primitive(name, PrimitiveType::Int32).AsInt32(); }
    void Single(const char* name, float& x) { x = Primitive(name, PrimitiveType::Single).AsSingle(); }
    void Bool(const char* name, bool& x) { x = Primitive(name, PrimitiveType::Boolean).AsBool(); }
    template <class E>
    void Enum(const char* name, E& x, const char* cls) {
        const Value& v = Next();
        // The member refers to an enum object rather than holding the number itself.
        if (!v.IsRef()) Fail(fmt::format("{} of {} is not a {}", name, ClassName(), cls));
        const Object& e = graph_.objects[v.object];
        Expect(e, cls);
        // The enum layout has just one member, so position 0 of the binding is its value__.
        const Value& value = e.members[Bind(e)[0]];
        if (!value.Is(PrimitiveType::Int32)) Fail(fmt::format("the value of a {} is not an Int32", cls));
        x = static_cast<E>(value.AsInt32());
    }
    void Text(const char* name, std::optional<std::string>& x) {
        const Value& v = Next();
        // Null stays distinct from an empty string, so a file without a name keeps that state when
        // read and written again.
        if (v.IsNull()) {
            x.reset();
            return;
        }
        const Object* s = v.IsRef() ? &graph_.objects[v.object] : nullptr;
        if (!s || s->kind != Object::Kind::String) Fail(fmt::format("{} of {} is not a string", name, ClassName()));
        Spend(1);
        x = s->text;
    }
    void Floats(const char* name, std::optional<std::vector<float>>& x) {
        const Value& v = Next();
        if (v.IsNull()) {
            x.reset();
            return;
        }
        const Object* a = v.IsRef() ? &graph_.objects[v.object] : nullptr;
        if (!a || a->kind != Object::Kind::PrimitiveArray || a->elementType.primitive != PrimitiveType::Single)
            Fail(fmt::format("{} of {} is not an array of Single", name, ClassName()));
        // Spent before the vector is allocated, so a length beyond the budget fails without taking
        // the memory.
        Spend(static_cast<std::size_t>(a->length));
        std::vector<float> floats(static_cast<std::size_t>(a->length));
        for (std::size_t i = 0; i < floats.size(); ++i) {
            std::uint32_t bits = 0;
            // The reverse of GraphBuilder::Floats, low byte first, so it does not depend on the
            // host's byte order.
            for (int b = 0; b < 4; ++b) bits |= static_cast<std::uint32_t>(a->data[i * 4 + b]) << (8 * b);
            floats[i] = std::bit_cast<float>(bits);
        }
        x = std::move(floats);
    }
    void Colors(const char* name, std::optional<std::vector<ColorState>>& x) {
        const Value& v = Next();
        if (v.IsNull()) {
            x.reset();
            return;
        }
        const Object& a = ObjectArray(v, name);
        // The full array length is read, so a null anywhere in it is an error. A list reads only
        // its first `count` elements and tolerates empty slots behind them.
        x = Elements<ColorState>(a, a.length, name);
    }
    template <class T>
    void List(const char* name, std::vector<T>& x, const char* element) {
        const Value& v = Next();
        x.clear();
        if (v.IsNull()) return;  // the game never leaves a list null; read one as empty
        if (!v.IsRef()) Fail(fmt::format("{} of {} is not a list", name, ClassName()));
        const Object& list = graph_.objects[v.object];
        Expect(list, ListClass(element));
        // Position 0 is _items and 1 is _size. _version must exist for the binding to succeed, but
        // its value is not used.
        const auto& bind = Bind(list);
        const Value& items = list.members[bind[0]];
        const Value& size = list.members[bind[1]];
        if (!size.Is(PrimitiveType::Int32)) Fail(fmt::format("the size of list {} is not an Int32", name));
        std::int32_t count = size.AsInt32();
        if (items.IsNull()) {
            // A list without an array is accepted only when it claims to hold nothing.
            if (count != 0) Fail(fmt::format("list {} holds {} elements but has no array", name, count));
            return;
        }
        const Object& a = ObjectArray(items, name);
        // A count below the array length is normal, for example 5 elements in an array of 8. A
        // negative count has to stop here, as it would turn into a huge size in Elements.
        if (count < 0 || count > a.length)
            Fail(fmt::format("list {} says it holds {} elements in an array of {}", name, count, a.length));
        x = Elements<T>(a, count, name);
    }

private:
    // The object being read, its member positions in visiting order, and how many of them have
    // been taken.
    struct Frame {
        const Object* object = nullptr;
        const std::vector<int>* binding = nullptr;
        std::size_t next = 0;
    };

    void Spend(std::size_t n) {
        // Every element read stands for at least one byte of the stream; more means
        // objects are shared in a way the game never writes, used to multiply work.
        if (n > budget_) Fail("the stream describes more records than it holds");
        // The check above has made sure that this unsigned subtraction cannot wrap around.
        budget_ -= n;
    }

    // For error messages; valid only while Extract has a frame in place.
    const char* ClassName() const { return frame_.object->classInfo->name.c_str(); }

    void Expect(const Object& o, const std::string& cls) const {
        // The kind is tested before the class name, because strings and arrays are not described
        // by a class.
        if (o.kind != Object::Kind::Class)
            Fail(fmt::format("expected a {}, found {}", cls, o.kind == Object::Kind::String ? "a string" : "an array"));
        if (o.classInfo->name != cls) Fail(fmt::format("expected a {}, found a {}", cls, o.classInfo->name));
    }

    // Member positions of a class in the order its field list visits them.
    const std::vector<int>& Bind(const Object& o) {
        // Cached by class description rather than by name, so two descriptions of one class with
        // different member orders each get their own positions.
        auto it = bindings_.find(o.classInfo);
        if (it != bindings_.end()) return it->second;
        const ClassInfo& expected = Layouts::Get(ExpectedLayoutName(o.classInfo->name));
        std::vector<int> positions;
        // Members are matched by name, so a file may order them differently or hold extra ones,
        // which are skipped; a missing one is an error. If the list visits posx, posy and the file
        // has posy, posx, the positions are 1, 0. Value types are checked later, as each member is
        // read.
        for (const auto& want : expected.members) {
            int found = -1;
            for (std::size_t i = 0; i < o.classInfo->members.size(); ++i)
                if (o.classInfo->members[i].name == want.name) {
                    found = static_cast<int>(i);
                    break;
                }
            if (found < 0) Fail(fmt::format("{} has no member {}", o.classInfo->name, want.name));
            positions.push_back(found);
        }
        return bindings_.emplace(o.classInfo, std::move(positions)).first->second;
    }
    static std::string ExpectedLayoutName(const std::string& name) {
        static const std::string prefix = "System.Collections.Generic.List`1[[";
        // Cuts the element class out of a list's full name, from the end of the prefix to the
        // first comma, and makes the key Layouts uses: the list of strands becomes
        // "List:HairStateSaver+SaveObject".
        if (name.starts_with(prefix)) return "List:" + name.substr(prefix.size(), name.find(',') - prefix.size());
        return name;
    }

    // Moves on with each call, so a visitor method must call it exactly once, even when the value
    // turns out to be null. The index stays in range because the binding comes from the same field
    // list.
    const Value& Next() { return frame_.object->members[(*frame_.binding)[frame_.next++]]; }

    const Value& Primitive(const char* name, PrimitiveType type) {
        const Value& v = Next();
        if (!v.Is(type)) Fail(fmt::format("{} of {} has the wrong type", name, ClassName()));
        return v;
    }

    const Object& ObjectArray(const Value& v, const char* name) const {
        const Object* a = v.IsRef() ? &graph_.objects[v.object] : nullptr;
        if (!a || a->kind != Object::Kind::ObjectArray) Fail(fmt::format("{} is not an array of objects", name));
        return *a;
    }

    // The first `count` elements of an object array, none of them null.
    template <class T>
    std::vector<T> Elements(const Object& a, std::int32_t count, const char* name) {
        std::size_t n = static_cast<std::size_t>(count);
        // Items are pairs of index and value, and empty slots have none. With rising indices,
        // entry n - 1 carries index n - 1 only if there is no gap before it. For a count of 3 and
        // indices 0, 2, 3, the third entry has index 3 instead of 2, so slot 1 is empty and the
        // read fails.
        if (a.items.size() < n || (n > 0 && a.items[n - 1].first != count - 1))
            Fail(fmt::format("{} has a null element", name));
        // Paid before the reserve, so a count beyond the budget allocates nothing. Extract charges
        // 1 more per record, so a list of 100 strands costs at least 200.
        Spend(n);
        std::vector<T> out;
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Value& e = a.items[i].second;
            if (!e.IsRef()) Fail(fmt::format("an element of {} is not an object", name));
            // The record type is fixed at compile time, so nesting ends at style, strand and
            // ColorState. A graph whose references form a circle cannot make this recurse without
            // end.
            out.push_back(Extract<T>(graph_.objects[e.object]));
        }
        return out;
    }

    const Graph& graph_;
    std::size_t budget_;
    Frame frame_;
    // Frames hold pointers to these vectors. That works because an unordered_map keeps its
    // elements in place when it rehashes.
    std::unordered_map<const ClassInfo*, std::vector<int>> bindings_;
};

template <class Style>
Style ReadStyle(std::span<const std::uint8_t> bytes) {
    Graph graph = nrbf::Reader::Read(bytes);
    // The byte count of the stream is the budget for the elements read. The graph is declared
    // first, as the reader only refers to it.
    RecordReader reader(graph, bytes.size());
    const Object& root = reader.Root();
    if (root.kind != Object::Kind::Class) Fail("the root is not a class object");
    // Extract would reject a wrong class too; testing it here gives a message that speaks of the
    // root.
    if (root.classInfo->name != RecordClass<Style>::name)
        Fail(fmt::format("the root is a {}, not a {}", root.classInfo->name, RecordClass<Style>::name));
    return reader.Extract<Style>(root);
}

}  // namespace

std::vector<std::uint8_t> StyleStream::Write(const SaveData_HairStyle_Rev& style) { return WriteStyle(style); }
std::vector<std::uint8_t> StyleStream::Write(const SaveData_HairStyle& style) { return WriteStyle(style); }

// Accepts the revised layout only and throws on an old style, as ReadOld does the other way round.
// Read is the one that takes either.
SaveData_HairStyle_Rev StyleStream::ReadRev(std::span<const std::uint8_t> bytes) {
    return ReadStyle<SaveData_HairStyle_Rev>(bytes);
}
SaveData_HairStyle StyleStream::ReadOld(std::span<const std::uint8_t> bytes) {
    return ReadStyle<SaveData_HairStyle>(bytes);
}

StyleStream::AnyStyle StyleStream::Read(std::span<const std::uint8_t> bytes) {
    Graph graph = nrbf::Reader::Read(bytes);
    const Object& root = graph.objects[graph.root];
    // The root's class name alone decides the layout. The kind is tested first because only a
    // class object is sure to have a class description.
    bool old = root.kind == Object::Kind::Class && root.classInfo->name == RecordClass<SaveData_HairStyle>::name;
    RecordReader reader(graph, bytes.size());
    if (old) return reader.Extract<SaveData_HairStyle>(root);
    // Whatever is not an old style must be a revised one; a string, an array or another class as
    // root ends here.
    if (root.kind != Object::Kind::Class || root.classInfo->name != RecordClass<SaveData_HairStyle_Rev>::name)
        Fail(fmt::format("the root is a {}, not a hair style",
                         root.kind == Object::Kind::Class ? root.classInfo->name : std::string("non-class object")));
    return reader.Extract<SaveData_HairStyle_Rev>(root);
}

}  // namespace game::persistence
