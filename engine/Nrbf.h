#pragma once
// MS-NRBF, the .NET binary object-graph format: an in-memory graph model, a writer and a
// hostile-input-safe reader.
//
// The graph is a set of objects owned by a Graph: class instances (a shared ClassInfo naming the
// class, its library and its typed members, plus one Value per member), arrays and strings.
// Values are null, a primitive (raw bits) or a reference to another object of the same graph.
// An object may be referenced from many places (written once, read back as one object).
// Objects marked `valueType` (enumeration values, map entries) are written inline where they
// are referenced, as the .NET serialiser writes structs, and are never shared.
//
// The reader checks everything: each length and count against the bytes left, record kinds,
// class names against the caller's allow-list, duplicate and dangling object ids, nesting depth,
// and keeps its memory within a fixed multiple of the file size (object counts follow from the
// bytes each record takes; arrays of references, whose null runs are cheap to write, share a
// budget of twice the file size plus 64 Ki elements). A failed read returns an error
// and no graph. Typed mapping of game records onto this model is in NrbfTyped.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::nrbf {

/// PrimitiveTypeEnum of the format.
enum class PrimitiveType : uint8_t {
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

/// BinaryTypeEnum of the format: how a member or array element is typed.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// Size in bytes of a fixed-size primitive; 0 for Char, Decimal, Null and String, which this
/// implementation neither writes nor accepts.
size_t PrimitiveSize(PrimitiveType p);

/// The .NET date-time as stored: 62 bits of ticks (100 ns since 0001-01-01) and 2 bits of kind
/// (0 unspecified, 1 UTC, 2 local).
struct DateTime {
    uint64_t raw = 0;
    int64_t Ticks() const { return static_cast<int64_t>(raw & 0x3FFFFFFFFFFFFFFFull); }
    int Kind() const { return static_cast<int>(raw >> 62); }
    static DateTime Make(int64_t ticks, int kind) {
        return {(static_cast<uint64_t>(ticks) & 0x3FFFFFFFFFFFFFFFull) |
                (static_cast<uint64_t>(kind & 3) << 62)};
    }
    /// The current local wall-clock time, kind local.
    static DateTime NowLocal();
    bool operator==(const DateTime&) const = default;
};

/// Type of a member or of an array's elements.
struct TypeRef {
    BinaryType type = BinaryType::Object;
    PrimitiveType prim = PrimitiveType::Int32;  ///< Primitive and PrimitiveArray only
    std::string name;                           ///< SystemClass and Class only
    std::string library;                        ///< Class only: the library's name
    bool operator==(const TypeRef&) const = default;
};

struct MemberInfo {
    std::string name;
    TypeRef type;
};

/// A class as the stream declares it. Objects of one class share one ClassInfo; the writer
/// writes it in full once and refers to it afterwards (ClassWithId).
struct ClassInfo {
    std::string name;
    std::string library;  ///< empty for the serialiser's own (system) classes
    std::vector<MemberInfo> members;
    /// Index of a member by name, -1 when absent.
    int IndexOf(std::string_view member) const;
};

struct Object;
class GraphArena;

struct Value {
    enum class Kind : uint8_t { Null, Primitive, Ref };
    Kind kind = Kind::Null;
    PrimitiveType prim = PrimitiveType::Null;
    uint64_t bits = 0;      ///< primitive value, little-endian bit pattern
    Object* ref = nullptr;  ///< Ref only

    static Value Null() { return {}; }
    static Value Of(Object* o) { return o ? Value{Kind::Ref, PrimitiveType::Null, 0, o} : Value{}; }
    static Value Int32(int32_t v) { return Prim(PrimitiveType::Int32, static_cast<uint32_t>(v)); }
    static Value Int64(int64_t v) { return Prim(PrimitiveType::Int64, static_cast<uint64_t>(v)); }
    static Value Bool(bool v) { return Prim(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Single(float v);
    static Value Double(double v);
    static Value Date(DateTime v) { return Prim(PrimitiveType::DateTime, v.raw); }
    static Value Prim(PrimitiveType p, uint64_t bits) { return {Kind::Primitive, p, bits, nullptr}; }

    bool IsNull() const { return kind == Kind::Null; }
    bool Is(PrimitiveType p) const { return kind == Kind::Primitive && prim == p; }
    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
    bool AsBool() const { return bits != 0; }
    float AsSingle() const;
    double AsDouble() const;
};

struct Object {
    /// The containers draw from `arena` (a graph's own); one made alone uses the heap.
    explicit Object(std::pmr::memory_resource* arena = std::pmr::get_default_resource()) : values(arena) {}

    enum class Kind : uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    int32_t id = 0;          ///< the id read from the stream (the writer numbers afresh)
    uint32_t index = 0;      ///< position in its graph (set by the graph)
    bool valueType = false;  ///< written inline where referenced, never shared

    const ClassInfo* cls = nullptr;  ///< Class only; kept alive by the graph
    std::pmr::vector<Value> values;  ///< Class: one per member; object arrays: the elements

    /// Array only: the element type (Primitive for primitive arrays), kept once per type by the
    /// graph; nullptr reads as Object.
    const TypeRef* elementType = nullptr;
    int32_t length = 0;    ///< Array only
    std::string_view raw;  ///< primitive arrays: the elements' bytes; String: the UTF-8 text (in the graph)

    const TypeRef& element() const;
    bool IsClass() const { return kind == Kind::Class; }
    bool IsString() const { return kind == Kind::String; }
    bool IsPrimitiveArray() const {
        return kind == Kind::Array && elementType && elementType->type == BinaryType::Primitive;
    }
    /// Member value by name; nullptr when the class has no such member.
    const Value* Member(std::string_view name) const;
    /// Element i of a primitive array as a value.
    Value PrimitiveAt(int32_t i) const;
};

/// The objects of a graph in the order they were made, by position. The list sits in the graph's
/// arena in runs of kChunk entries, so that it stays small however large the graph.
class ObjectList {
  public:
    static constexpr size_t kChunk = 1024;

    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Object;
        using difference_type = std::ptrdiff_t;
        using pointer = const Object*;
        using reference = const Object&;
        Iterator() = default;
        Iterator(const ObjectList* list, size_t i) : list_(list), i_(i) {}
        const Object& operator*() const { return (*list_)[i_]; }
        const Object* operator->() const { return &(*list_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator t = *this;
            ++i_;
            return t;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

      private:
        const ObjectList* list_ = nullptr;
        size_t i_ = 0;
    };
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Object& operator[](size_t i) const { return *chunks_[i / kChunk][i % kChunk]; }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size_); }

  private:
    friend class Graph;
    std::vector<Object**> chunks_;  ///< each room for kChunk entries
    size_t size_ = 0;
};

/// Owns every object of one graph. Objects and their values and texts live in one arena that
/// goes as a whole with the graph: a read makes tens of thousands of small objects, and
/// allocating and freeing each on its own was most of the cost of loading a save.
class Graph {
  public:
    Graph();
    ~Graph();
    Graph(Graph&& other) noexcept;
    Graph& operator=(Graph&& other) noexcept;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    Object* root = nullptr;

    Object* NewClass(std::shared_ptr<const ClassInfo> cls, bool valueType = false);
    /// Keeps a class declaration alive as long as the graph; returns it for NewClass below.
    const ClassInfo* Keep(std::shared_ptr<const ClassInfo> cls);
    /// An object of a class this graph already keeps (see Keep).
    Object* NewClass(const ClassInfo* kept, bool valueType = false);
    Object* NewString(std::string_view text);
    /// An array of references/nulls (strings, objects), all elements null to start with.
    Object* NewObjectArray(TypeRef element, int32_t length);
    Object* NewObjectArray(const TypeRef* kept, int32_t length);
    /// Keeps an element type alive as long as the graph, once per distinct type.
    const TypeRef* KeepType(TypeRef type);
    /// A primitive array holding `length` elements packed little-endian in `raw`.
    Object* NewPrimitiveArray(PrimitiveType prim, int32_t length, std::string_view raw);

    size_t ObjectCount() const { return objects_.size(); }
    /// What a decode of the whole graph reads at most once per object: each object, its values
    /// and its primitive elements, counted as the objects are made.
    size_t ItemCount() const { return items_; }
    /// The graph's arena, for memory that is to go with the graph (a reader's tables).
    std::pmr::memory_resource* Arena();
    /// The objects in the order they were made (stable addresses).
    const ObjectList& Objects() const { return objects_; }

  private:
    Object* Add();
    void Destroy();
    void TakeFrom(Graph& other) noexcept;
    std::unique_ptr<GraphArena> arena_;
    ObjectList objects_;
    std::vector<std::shared_ptr<const ClassInfo>> classes_;  ///< every declaration kept, once
    std::unordered_set<const ClassInfo*> kept_;
    std::vector<std::unique_ptr<TypeRef>> types_;  ///< every element type kept, once
    std::unordered_map<std::string, const TypeRef*> typeIndex_;
    const ClassInfo* lastKept_ = nullptr;
    size_t items_ = 0;
};

/// An arena of the kind graphs use (its blocks are kept from use to use), for the temporary
/// tables of a decode; what is allocated from it goes when it goes.
std::unique_ptr<std::pmr::memory_resource> NewArena();

/// Gives the blocks kept for the next graph back to the system (for a process that reads a big
/// stream only now and then and must not stay at its largest read).
void ReleaseKeptBlocks();

/// How game classes are named in a stream: prefix + class name, in the given library.
struct Schema {
    std::string classPrefix;  ///< e.g. "Game." (namespace and point)
    std::string library;      ///< e.g. "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
};

/// Appends a string as the format writes it: its byte length in 7-bit groups, low first, each
/// with the high bit set when more follow, then the bytes.
inline void AppendPrefixedString(std::string& out, std::string_view s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        out.push_back(static_cast<char>(b));
    } while (n);
    out.append(s);
}

/// Maps a member name as the record declares it to the name stored in the stream (NrbfTyped.h,
/// NrbfStream.h).
using NameMap = std::function<std::string(std::string_view)>;

/// Serialises a graph from its root. Throws std::logic_error when the graph contradicts itself
/// (a value that does not fit its declared member type): a programming error, never bad input.
std::string Write(const Graph& graph);

struct ReadOptions {
    /// Decides whether a class (record class names and array element class names) may be read;
    /// called with the name as written and the library name (empty for system classes). Unset:
    /// every class is allowed.
    std::function<bool(std::string_view className, std::string_view library)> allowClass;
    /// Deepest nesting of records written inline (value types inside value types).
    int maxDepth = 64;
};

struct ReadResult {
    std::optional<Graph> graph;  ///< set on success
    std::string error;           ///< set on failure: what was wrong and where
    size_t trailingBytes = 0;    ///< bytes after the end record, which belong to no graph (ignored)
};

/// Reads one stream. Never throws; any fault gives an error and no graph.
ReadResult Read(std::string_view bytes, const ReadOptions& options = {});

struct CheckResult {
    bool ok = false;           ///< the stream reads: Read would give a graph
    std::string error;         ///< set on failure, as Read sets it
    size_t trailingBytes = 0;  ///< as Read counts them
    /// The root's member asked for, when the stream reads and the root's class has it. A member
    /// that refers to an object reads as Kind::Ref with no object.
    std::optional<Value> rootMember;
};

/// Reads one stream with every check of Read, and fails exactly where Read fails, but builds no
/// graph: what it keeps grows with the ids and class declarations of the stream, not with its
/// values and texts. For a stream that is only to be checked (a save read back after its write).
CheckResult Check(std::string_view bytes, const ReadOptions& options = {}, std::string_view rootMember = {});

/// A .NET type name with the library names of its generic arguments removed
/// ("List`1[[Orvale.R, a, Version=1.0.0.0]]" gives "List`1[[Orvale.R]]"), so names compare the
/// same whatever module and version wrote them.
std::string StripAssemblyNames(std::string_view typeName);

}  // namespace engine::nrbf
