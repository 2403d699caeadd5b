#pragma once
// Typed mapping between plain C++ records and the MS-NRBF graph model (Nrbf.h), using the
// layouts the .NET serialiser writes, so that .NET/Mono readers and writers exchange files
// with us.
//
// THE FIELD LIST OF A RECORD IS WRITTEN IN ONE PLACE. A saved record declares its class name and
// one visitor that names its fields in declaration order:
//
//     struct DYao {
//         static constexpr const char* kSaveClass = "DYao";   // stream name: prefix + this
//         int Zid = 0;
//         std::string Name;
//         ZEPinzhi Pinzhi = ZEPinzhi::None;
//         std::vector<Sp<DTexiao>> TexiaoL;
//         template <class V> void Fields(V& v) {
//             v("Zid", Zid);
//             v("Name", Name);
//             v("Pinzhi", Pinzhi);
//             v("TexiaoL", TexiaoL);
//         }
//     };
//
// The writer, the reader, the allow-list of class names and the C# declarations used by the
// peer tests all come from that visitor, so they cannot drift apart. Fields() must do nothing but
// call v(name, member) (or v(name, member, defaultValue), whose default is taken when the stream
// lacks the member or holds it in another kind); it is called on const records as well.
// An enumeration is saved as an object of its class with one member `value__`; it declares its
// class name with a free function found by argument-dependent lookup:
//
//     constexpr const char* SaveClass(ZEPinzhi) { return "ZEPinzhi"; }
//
// Supported member types: int32_t, int64_t, float, double, bool, std::string, engine::Text (a
// text that keeps a null of the stream apart from ""), DateTime, such
// enumerations, records (by value or std::shared_ptr; a shared_ptr held in two places is written
// once and comes back as one record), std::vector<T> (as List`1) and engine::Dic<K, V> (as
// Dictionary`2) of any of these.
//
// Whole streams: WriteRecord/ReadRecord for a record root; WriteFields/ReadFields (and
// ReadFieldsDeferred, which hands back the assignments to run) for a root whose members a field
// visitor lists under mapped names, such as the saved world's enciphered ones. NrbfStream.h
// writes the same bytes straight from the records, much faster; the game saves with it.
//
// Reading: a record's members are found by name, so their order in the stream does not matter; a
// missing member or one of another kind keeps the field's default; members the record does not
// know are ignored. Reference cycles between records, and graphs that would expand beyond a fixed
// multiple of their size, fail the whole decode (the game's records form no cycles).
#include <atomic>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Dic.h"
#include "engine/Nrbf.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace engine::nrbf {

/// The library name of the serialiser's own types.
inline constexpr std::string_view kCorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

struct FieldProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
    template <class F, class D>
    void operator()(std::string_view, F&, const D&) {}
};

template <class T>
concept SaveRecord = std::is_class_v<T> && requires(T& t, FieldProbe& p) {
    { T::kSaveClass } -> std::convertible_to<std::string_view>;
    t.Fields(p);
};

template <class T>
concept SaveEnum = std::is_enum_v<T> && requires(T e) {
    { SaveClass(e) } -> std::convertible_to<std::string_view>;
};

template <class T>
struct Codec;  // specialised below for every supported type

class Encoder;
class Decoder;

namespace detail {
inline size_t NextTypeSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

/// A small dense number per type, for the decoder's per-type caches.
template <class Tag>
size_t TypeSlot() {
    static const size_t slot = detail::NextTypeSlot();
    return slot;
}

/// Assembly-qualified name as used inside generic arguments.
template <class T>
std::string QualifiedName(const Schema& s) {
    return Codec<T>::Name(s) + ", " + (Codec<T>::kSystem ? std::string(kCorlib) : s.library);
}

// ---------------------------------------------------------------------------------------------
// Encoder: typed values into a graph.

class Encoder {
  public:
    Encoder(Graph& g, Schema s) : graph_(g), schema_(std::move(s)) {}

    Graph& graph() { return graph_; }
    const Schema& schema() const { return schema_; }

    template <class T>
    Value Encode(const T& v) {
        return Codec<T>::Encode(*this, v);
    }

    /// A class object of the given full name from a field visitor (a callable taking the
    /// visitor), member names passed through `names` when given. Objects of one name share
    /// their class declaration.
    template <class FieldsFn>
    Object* EncodeClass(const std::string& fullName, bool system, FieldsFn&& fields,
                        const NameMap& names = {}) {
        auto& cls = classes_[fullName];
        if (!cls) {
            auto info = std::make_shared<ClassInfo>();
            info->name = fullName;
            info->library = system ? std::string() : schema_.library;
            InfoVisitor iv{*info, schema_, names};
            fields(iv);
            cls = info;
        }
        Object* o = graph_.NewClass(cls);
        ValueVisitor vv{*this, o, 0};
        fields(vv);
        if (vv.i != o->values.size()) throw std::logic_error("nrbf: " + fullName + " changed its fields");
        return o;
    }

    /// A class declaration made once per name, for the containers.
    std::shared_ptr<const ClassInfo> SystemClass(const std::string& name, std::vector<MemberInfo> members,
                                                 const std::string& cacheKey = {}) {
        auto& cls = classes_[cacheKey.empty() ? name : cacheKey];
        if (!cls) {
            auto info = std::make_shared<ClassInfo>();
            info->name = name;
            info->members = std::move(members);
            cls = info;
        }
        return cls;
    }
    std::shared_ptr<const ClassInfo> GameClass(const std::string& name, std::vector<MemberInfo> members) {
        auto& cls = classes_[name];
        if (!cls) {
            auto info = std::make_shared<ClassInfo>();
            info->name = name;
            info->library = schema_.library;
            info->members = std::move(members);
            cls = info;
        }
        return cls;
    }

    /// The equality comparer of a key type: one object shared by every map, as the default
    /// comparer is one instance in .NET.
    Object* Comparer(const std::string& name) {
        auto& o = comparers_[name];
        if (!o) o = graph_.NewClass(SystemClass(name, {}));
        return o;
    }

    /// The object already made for a shared record, or nullptr.
    Object*& SharedSlot(const void* p) { return shared_[p]; }

  private:
    struct InfoVisitor {
        ClassInfo& info;
        const Schema& schema;
        const NameMap& names;
        template <class F>
        void operator()(std::string_view name, const F&) {
            info.members.push_back({names ? names(name) : std::string(name), Codec<F>::Member(schema)});
        }
        template <class F, class D>
        void operator()(std::string_view name, const F& f, const D&) {
            (*this)(name, f);
        }
    };
    struct ValueVisitor {
        Encoder& enc;
        Object* o;
        size_t i;
        template <class F>
        void operator()(std::string_view, const F& f) {
            if (i >= o->values.size()) throw std::logic_error("nrbf: a record changed its fields");
            o->values[i++] = enc.Encode(f);
        }
        template <class F, class D>
        void operator()(std::string_view name, const F& f, const D&) {
            (*this)(name, f);
        }
    };

    Graph& graph_;
    Schema schema_;
    std::unordered_map<std::string, std::shared_ptr<const ClassInfo>> classes_;
    std::unordered_map<std::string, Object*> comparers_;
    std::unordered_map<const void*, Object*> shared_;
};

// ---------------------------------------------------------------------------------------------
// Decoder: a graph into typed values.

class Decoder {
  public:
    Decoder(const Graph& g, Schema s)
        : graph_(g),
          schema_(std::move(s)),
          scratch_(NewArena()),
          open_(g.ObjectCount(), 0, scratch_.get()),
          sharedAt_(g.ObjectCount(), -1, scratch_.get()),
          shared_(scratch_.get()) {
        // A sound graph decodes each value once; sharing of containers may repeat some, so
        // allow a margin, but never the blow-up of a graph that shares containers recursively.
        budget_ = 4 * g.ItemCount() + 4096;
    }

    const Schema& schema() const { return schema_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    void Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }
    /// Accounts for n decoded items; false (and failed) when the graph expands too far.
    bool Spend(size_t n) {
        if (n > budget_) {
            Fail("the graph expands beyond its size (containers shared recursively)");
            budget_ = 0;
            return false;
        }
        budget_ -= n;
        return true;
    }

    template <class T>
    bool Decode(const Value& v, T& out) {
        if (Failed() || !Spend(1)) return false;
        return Codec<T>::Decode(*this, v, out);
    }

    /// The class object a value refers to, when its class is the expected one (names compared
    /// without library names); else nullptr.
    template <class T>
    const Object* ClassOf(const Value& v) {
        if (v.kind != Value::Kind::Ref || !v.ref->IsClass()) return nullptr;
        return ClassIs<T>(v.ref->cls, [this] { return Codec<T>::Name(schema_); }) ? v.ref : nullptr;
    }

    /// Whether a class is the one `name()` gives (names compared without library names). The
    /// answer is kept per tag type: objects of one class share its declaration, so nearly every
    /// question after the first is one pointer comparison.
    template <class Tag, class NameFn>
    bool ClassIs(const ClassInfo* cls, NameFn&& name) {
        size_t slot = TypeSlot<Tag>();
        if (slot >= match_.size()) match_.resize(slot + 1);
        ClassMatch& m = match_[slot];
        if (cls == m.yes) return true;
        if (cls == m.no) return false;
        if (m.want.empty()) m.want = StripAssemblyNames(name());
        auto& have = stripped_[cls];
        if (have.empty()) have = StripAssemblyNames(cls->name);
        bool is = have == m.want;
        (is ? m.yes : m.no) = cls;
        return is;
    }

    /// A member by name, its position kept per tag type and class: containers and enumeration
    /// values look up the same few members in every object.
    template <class Tag>
    const Value* MemberOf(const Object* o, std::string_view name) {
        size_t slot = TypeSlot<Tag>();
        if (slot >= members_.size()) members_.resize(slot + 1);
        MemberAt& m = members_[slot];
        if (m.cls != o->cls) m = {o->cls, o->cls->IndexOf(name)};
        return m.index < 0 ? nullptr : &o->values[static_cast<size_t>(m.index)];
    }

    /// Decodes the fields of a record object into `fields`' members, looking each up by name.
    template <class FieldsFn>
    void DecodeFields(const Object* o, FieldsFn&& fields, const NameMap& names = {}) {
        // Where each field sits in the class, worked out once per class and field list; the
        // tables are never moved or rebuilt, so a nested record of the same kind cannot pull one
        // from under a visitor still using it.
        size_t slot = TypeSlot<std::decay_t<FieldsFn>>();
        if (slot >= layouts_.size()) layouts_.resize(slot + 1);
        Layout& last = layouts_[slot];
        const std::vector<int>* index = last.index;
        if (last.cls != o->cls || names) {
            auto& built = fieldIndex_[{o->cls, names ? SIZE_MAX : slot}];
            if (built.empty()) {
                IndexVisitor iv{*o->cls, names, built};
                fields(iv);
                built.push_back(-2);  // marks the table as built, also for records without fields
            }
            index = &built;
            if (!names) last = {o->cls, index};
        }
        FieldVisitor fv{*this, o, *index, 0};
        fields(fv);
    }

    /// Decodes the fields of the root object without touching them: each field's new value (from
    /// the stream, or its default when given and the member is missing or of another kind) is
    /// returned as an assignment to run once the whole decode has succeeded.
    template <class FieldsFn>
    std::vector<std::function<void()>> DecodeFieldsDeferred(const Object* o, FieldsFn&& fields,
                                                            const NameMap& names = {}) {
        std::vector<std::function<void()>> commits;
        DeferredVisitor dv{*this, o, names, commits};
        fields(dv);
        return commits;
    }

    /// Shared-record bookkeeping: the record made for an object, keyed by object and type.
    std::shared_ptr<void>* Shared(const Object* o, std::type_index t) {
        int32_t at = sharedAt_[o->index];
        if (at < 0) return nullptr;
        auto& entry = shared_[static_cast<size_t>(at)];
        if (entry.first != t) return nullptr;
        return &entry.second;
    }
    bool Seen(const Object* o) const { return sharedAt_[o->index] >= 0; }
    void SetShared(const Object* o, std::type_index t, std::shared_ptr<void> p) {
        if (sharedAt_[o->index] >= 0) return;
        sharedAt_[o->index] = static_cast<int32_t>(shared_.size());
        shared_.emplace_back(t, std::move(p));
    }
    /// Enters a record; false (and failed) when it is already being decoded (a cycle).
    bool Enter(const Object* o) {
        if (open_[o->index]) {
            Fail("reference cycle through " + o->cls->name);
            return false;
        }
        open_[o->index] = 1;
        return true;
    }
    void Leave(const Object* o) { open_[o->index] = 0; }

  private:
    struct IndexVisitor {
        const ClassInfo& cls;
        const NameMap& names;
        std::vector<int>& index;
        template <class F>
        void operator()(std::string_view name, F&) {
            index.push_back(cls.IndexOf(names ? names(name) : std::string(name)));
        }
        template <class F, class D>
        void operator()(std::string_view name, F& f, const D&) {
            (*this)(name, f);
        }
    };
    struct FieldVisitor {
        Decoder& dec;
        const Object* o;
        const std::vector<int>& index;
        size_t k;
        template <class F>
        void operator()(std::string_view, F& f) {
            int i = k < index.size() ? index[k] : -1;
            ++k;
            if (i < 0 || dec.Failed()) return;
            F tmp{};
            if (dec.Decode(o->values[static_cast<size_t>(i)], tmp) && !NullOverRecord(tmp, f))
                f = std::move(tmp);
        }
        // A record field that starts out holding a record (a person's equipped-skill slots)
        // is never emptied by a stream holding null there: the game relies on the record.
        template <class F>
        static bool NullOverRecord(const F& read, const F& current) {
            if constexpr (requires { read.get(); })
                return read == nullptr && current != nullptr;
            else
                return false;
        }
        template <class F, class D>
        void operator()(std::string_view, F& f, const D& def) {
            int i = k < index.size() ? index[k] : -1;
            ++k;
            if (dec.Failed()) return;
            F tmp{};
            if (i >= 0 && dec.Decode(o->values[static_cast<size_t>(i)], tmp))
                f = std::move(tmp);
            else
                f = static_cast<F>(def);
        }
    };

    struct DeferredVisitor {
        Decoder& dec;
        const Object* o;
        const NameMap& names;
        std::vector<std::function<void()>>& commits;
        template <class F>
        bool Get(std::string_view name, F& tmp) {
            const Value* v = o->Member(names ? names(name) : std::string(name));
            return v && dec.Decode(*v, tmp);
        }
        template <class F>
        void operator()(std::string_view name, F& f) {
            F tmp{};
            if (Get(name, tmp)) commits.push_back([&f, t = std::move(tmp)]() mutable { f = std::move(t); });
        }
        template <class F, class D>
        void operator()(std::string_view name, F& f, const D& def) {
            F tmp{};
            if (!Get(name, tmp)) tmp = static_cast<F>(def);
            commits.push_back([&f, t = std::move(tmp)]() mutable { f = std::move(t); });
        }
    };

    const Graph& graph_;
    Schema schema_;
    size_t budget_ = 0;
    std::string error_;
    struct ClassMatch {
        std::string want;  ///< the expected name, without library names
        const ClassInfo* yes = nullptr;
        const ClassInfo* no = nullptr;
    };
    struct Layout {
        const ClassInfo* cls = nullptr;
        const std::vector<int>* index = nullptr;
    };
    struct LayoutKey {
        const ClassInfo* cls;
        size_t slot;
        bool operator==(const LayoutKey&) const = default;
    };
    struct LayoutHash {
        size_t operator()(const LayoutKey& k) const {
            return std::hash<const void*>()(k.cls) ^ (k.slot * 0x9E3779B97F4A7C15ull);
        }
    };
    struct MemberAt {
        const ClassInfo* cls = nullptr;
        int index = -1;
    };
    std::vector<ClassMatch> match_;  ///< by type slot
    std::vector<MemberAt> members_;  ///< by type slot
    std::vector<Layout> layouts_;    ///< by type slot: the last class decoded with that field list
    std::unordered_map<const ClassInfo*, std::string> stripped_;
    std::unordered_map<LayoutKey, std::vector<int>, LayoutHash> fieldIndex_;  ///< nodes never move
    std::unique_ptr<std::pmr::memory_resource> scratch_;  ///< for the tables by object below
    std::pmr::vector<uint8_t> open_;                      ///< by object index: being decoded
    std::pmr::vector<int32_t> sharedAt_;                  ///< by object index: entry in shared_, -1 for none
    std::pmr::vector<std::pair<std::type_index, std::shared_ptr<void>>> shared_;
};

// ---------------------------------------------------------------------------------------------
// Allow-list of class names and C# declarations, both from the same field lists.

/// Every class name (without library names) that a graph of T may contain.
struct NameSet {
    Schema schema;
    std::unordered_set<std::string> names;
    /// Adds a name; false when it was there already (stops recursion through records).
    bool Add(const std::string& n) { return names.insert(StripAssemblyNames(n)).second; }
    /// Whether a class, or an array of it ("T[]"), is in the set.
    bool Allows(std::string_view className) const {
        while (className.size() > 2 && className.substr(className.size() - 2) == "[]")
            className.remove_suffix(2);
        return names.count(StripAssemblyNames(className)) > 0;
    }
};

template <class T>
void CollectNames(NameSet& set) {
    Codec<T>::Names(set);
}

/// C# declarations of the game classes a graph of T uses (peer tests compile them with Mono).
struct CSharpDecls {
    Schema schema;
    std::unordered_set<std::string> done;
    std::string text;
};

template <class T>
void CollectCSharp(CSharpDecls& d) {
    Codec<T>::CSharpDecl(d);
}

// ---------------------------------------------------------------------------------------------
// Codecs.

template <class T, PrimitiveType P>
struct PrimitiveCodec {
    static constexpr bool kSystem = true;
    static constexpr PrimitiveType kPrim = P;
    static TypeRef Member(const Schema&) { return {BinaryType::Primitive, P, {}, {}}; }
    static TypeRef ArrayMember(const Schema&) { return {BinaryType::PrimitiveArray, P, {}, {}}; }
    static uint64_t Bits(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v ? 1 : 0;
        } else {
            uint64_t b = 0;
            std::memcpy(&b, &v, sizeof(T));
            return b;
        }
    }
    static T FromBits(uint64_t b) {
        if constexpr (std::is_same_v<T, bool>) {
            return b != 0;
        } else {
            T v;
            std::memcpy(&v, &b, sizeof(T));
            return v;
        }
    }
    static Value Encode(Encoder&, const T& v) { return Value::Prim(P, Bits(v)); }
    static bool Decode(Decoder&, const Value& v, T& out) {
        if (!v.Is(P)) return false;
        out = FromBits(v.bits);
        return true;
    }
    static void Names(NameSet&) {}
    static void CSharpDecl(CSharpDecls&) {}
};

template <>
struct Codec<int32_t> : PrimitiveCodec<int32_t, PrimitiveType::Int32> {
    static std::string Name(const Schema&) { return "System.Int32"; }
    static std::string CSharp(const Schema&) { return "int"; }
};
template <>
struct Codec<int64_t> : PrimitiveCodec<int64_t, PrimitiveType::Int64> {
    static std::string Name(const Schema&) { return "System.Int64"; }
    static std::string CSharp(const Schema&) { return "long"; }
};
template <>
struct Codec<float> : PrimitiveCodec<float, PrimitiveType::Single> {
    static std::string Name(const Schema&) { return "System.Single"; }
    static std::string CSharp(const Schema&) { return "float"; }
};
template <>
struct Codec<double> : PrimitiveCodec<double, PrimitiveType::Double> {
    static std::string Name(const Schema&) { return "System.Double"; }
    static std::string CSharp(const Schema&) { return "double"; }
};
template <>
struct Codec<bool> : PrimitiveCodec<bool, PrimitiveType::Boolean> {
    static std::string Name(const Schema&) { return "System.Boolean"; }
    static std::string CSharp(const Schema&) { return "bool"; }
};
template <>
struct Codec<DateTime> {
    static constexpr bool kSystem = true;
    static constexpr PrimitiveType kPrim = PrimitiveType::DateTime;
    static std::string Name(const Schema&) { return "System.DateTime"; }
    static std::string CSharp(const Schema&) { return "DateTime"; }
    static TypeRef Member(const Schema&) { return {BinaryType::Primitive, kPrim, {}, {}}; }
    static TypeRef ArrayMember(const Schema&) { return {BinaryType::PrimitiveArray, kPrim, {}, {}}; }
    static uint64_t Bits(const DateTime& v) { return v.raw; }
    static DateTime FromBits(uint64_t b) { return DateTime{b}; }
    static Value Encode(Encoder&, const DateTime& v) { return Value::Date(v); }
    static bool Decode(Decoder&, const Value& v, DateTime& out) {
        if (!v.Is(kPrim)) return false;
        out = DateTime{v.bits};
        return true;
    }
    static void Names(NameSet&) {}
    static void CSharpDecl(CSharpDecls&) {}
};

/// Local calendar time <-> .NET ticks (days since 0001-01-01 in the proleptic Gregorian
/// calendar); nullopt for a tick count outside .NET's range.
DateTime ToDateTime(const engine::LocalDateTime& t);
std::optional<engine::LocalDateTime> FromDateTime(DateTime d);

/// The game's local date-time, stored as the standard's date-time of kind local.
template <>
struct Codec<engine::LocalDateTime> {
    static constexpr bool kSystem = true;
    static std::string Name(const Schema&) { return "System.DateTime"; }
    static std::string CSharp(const Schema&) { return "DateTime"; }
    static TypeRef Member(const Schema&) { return {BinaryType::Primitive, PrimitiveType::DateTime, {}, {}}; }
    static TypeRef ArrayMember(const Schema&) {
        return {BinaryType::PrimitiveArray, PrimitiveType::DateTime, {}, {}};
    }
    static Value Encode(Encoder&, const engine::LocalDateTime& v) { return Value::Date(ToDateTime(v)); }
    static bool Decode(Decoder&, const Value& v, engine::LocalDateTime& out) {
        if (!v.Is(PrimitiveType::DateTime)) return false;
        auto t = FromDateTime(DateTime{v.bits});
        if (!t) return false;
        out = *t;
        return true;
    }
    static void Names(NameSet&) {}
    static void CSharpDecl(CSharpDecls&) {}
};

template <>
struct Codec<std::string> {
    static constexpr bool kSystem = true;
    static std::string Name(const Schema&) { return "System.String"; }
    static std::string CSharp(const Schema&) { return "string"; }
    static TypeRef Member(const Schema&) { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static TypeRef ArrayMember(const Schema&) {
        return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}};
    }
    static TypeRef Element(const Schema&) { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    // An empty text is written as the empty string, never as null.
    static Value Encode(Encoder& e, const std::string& v) { return Value::Of(e.graph().NewString(v)); }
    static bool Decode(Decoder&, const Value& v, std::string& out) {
        if (v.IsNull()) {
            out.clear();
            return true;
        }
        if (v.kind != Value::Kind::Ref || !v.ref->IsString()) return false;
        out.assign(v.ref->raw.data(), v.ref->raw.size());
        return true;
    }
    static void Names(NameSet&) {}
    static void CSharpDecl(CSharpDecls&) {}
};

/// A text that keeps null apart from "" (Text.h): a null in the stream is written back as null.
template <>
struct Codec<engine::Text> : Codec<std::string> {
    static Value Encode(Encoder& e, const engine::Text& v) {
        return v.IsNull() ? Value::Null() : Value::Of(e.graph().NewString(v));
    }
    static bool Decode(Decoder&, const Value& v, engine::Text& out) {
        if (v.IsNull()) {
            out = engine::Text::Null();
            return true;
        }
        if (v.kind != Value::Kind::Ref || !v.ref->IsString()) return false;
        out = std::string(v.ref->raw.data(), v.ref->raw.size());
        return true;
    }
};

/// Game classes (enumerations and records): members typed Class in the game's library.
template <class T>
struct GameClassTyping {
    static constexpr bool kSystem = false;
    static TypeRef Member(const Schema& s) {
        return {BinaryType::Class, PrimitiveType::Int32, Codec<T>::Name(s), s.library};
    }
    static TypeRef ArrayMember(const Schema& s) {
        return {BinaryType::Class, PrimitiveType::Int32, Codec<T>::Name(s) + "[]", s.library};
    }
    static TypeRef Element(const Schema& s) { return Member(s); }
};

template <SaveEnum T>
struct Codec<T> : GameClassTyping<T> {
    static std::string Name(const Schema& s) { return s.classPrefix + std::string(SaveClass(T{})); }
    static std::string CSharp(const Schema&) { return std::string(SaveClass(T{})); }
    static Value Encode(Encoder& e, const T& v) {
        auto cls = e.GameClass(Name(e.schema()),
                               {{"value__", {BinaryType::Primitive, PrimitiveType::Int32, {}, {}}}});
        Object* o = e.graph().NewClass(cls, true);
        o->values[0] = Value::Int32(static_cast<int32_t>(v));
        return Value::Of(o);
    }
    static bool Decode(Decoder& d, const Value& v, T& out) {
        if (v.Is(PrimitiveType::Int32)) {  // a boxed plain number
            out = static_cast<T>(v.AsInt32());
            return true;
        }
        const Object* o = d.ClassOf<T>(v);
        if (!o) return false;
        const Value* n = d.MemberOf<T>(o, "value__");
        if (!n || !n->Is(PrimitiveType::Int32)) return false;
        out = static_cast<T>(n->AsInt32());
        return true;
    }
    static void Names(NameSet& s) { s.Add(Name(s.schema)); }
    static void CSharpDecl(CSharpDecls& d) {
        std::string n = CSharp(d.schema);
        if (d.done.insert(n).second) d.text += "public enum " + n + " { }\n";
    }
};

template <SaveRecord T>
struct RecordBody {
    static std::string Name(const Schema& s) { return s.classPrefix + std::string(T::kSaveClass); }
    static Object* EncodeBody(Encoder& e, const T& v) {
        return e.EncodeClass(Name(e.schema()), false, [&](auto& vis) { const_cast<T&>(v).Fields(vis); });
    }
    static bool DecodeBody(Decoder& d, const Object* o, T& out) {
        if (!d.Enter(o)) return false;
        d.DecodeFields(o, [&](auto& vis) { out.Fields(vis); });
        d.Leave(o);
        return !d.Failed();
    }
    struct TypeVisitor {
        NameSet& set;
        template <class F>
        void operator()(std::string_view, F&) {
            CollectNames<F>(set);
        }
        template <class F, class D>
        void operator()(std::string_view, F&, const D&) {
            CollectNames<F>(set);
        }
    };
    static void Names(NameSet& s) {
        if (!s.Add(Name(s.schema))) return;
        T probe{};
        TypeVisitor tv{s};
        probe.Fields(tv);
    }
    struct CSharpVisitor {
        CSharpDecls& d;
        std::string body;
        template <class F>
        void operator()(std::string_view name, F&) {
            CollectCSharp<F>(d);
            body += "    public " + Codec<F>::CSharp(d.schema) + " " + std::string(name) + ";\n";
        }
        template <class F, class D>
        void operator()(std::string_view name, F& f, const D&) {
            (*this)(name, f);
        }
    };
    static void CSharpDecl(CSharpDecls& d) {
        std::string n = std::string(T::kSaveClass);
        if (!d.done.insert(n).second) return;
        T probe{};
        CSharpVisitor cv{d, {}};
        probe.Fields(cv);
        d.text += "[Serializable] public class " + n + " {\n" + cv.body + "}\n";
    }
};

/// A record held by value: a reference object of its own in the stream, never shared.
template <SaveRecord T>
struct Codec<T> : GameClassTyping<T>, RecordBody<T> {
    using RecordBody<T>::Name;
    static std::string CSharp(const Schema&) { return std::string(T::kSaveClass); }
    static Value Encode(Encoder& e, const T& v) { return Value::Of(RecordBody<T>::EncodeBody(e, v)); }
    static bool Decode(Decoder& d, const Value& v, T& out) {
        const Object* o = d.ClassOf<T>(v);
        if (!o) return false;
        return RecordBody<T>::DecodeBody(d, o, out);
    }
};

/// A shared record: one object per record, however many holders; null allowed.
template <SaveRecord T>
struct Codec<std::shared_ptr<T>> : GameClassTyping<T> {
    static std::string Name(const Schema& s) { return RecordBody<T>::Name(s); }
    static std::string CSharp(const Schema&) { return std::string(T::kSaveClass); }
    static Value Encode(Encoder& e, const std::shared_ptr<T>& v) {
        if (!v) return Value::Null();
        Object*& slot = e.SharedSlot(v.get());
        if (!slot) slot = RecordBody<T>::EncodeBody(e, *v);
        return Value::Of(slot);
    }
    static bool Decode(Decoder& d, const Value& v, std::shared_ptr<T>& out) {
        if (v.IsNull()) {
            out = nullptr;
            return true;
        }
        const Object* o = d.ClassOf<T>(v);
        if (!o) return false;
        if (auto* p = d.Shared(o, std::type_index(typeid(T)))) {
            out = std::static_pointer_cast<T>(*p);
            return true;
        }
        if (d.Seen(o)) return false;  // the same object read as another type
        auto rec = std::make_shared<T>();
        if (!RecordBody<T>::DecodeBody(d, o, *rec)) return false;
        d.SetShared(o, std::type_index(typeid(T)), rec);
        out = std::move(rec);
        return true;
    }
    static void Names(NameSet& s) { RecordBody<T>::Names(s); }
    static void CSharpDecl(CSharpDecls& d) { RecordBody<T>::CSharpDecl(d); }
};

/// Containers are the serialiser's own generic classes.
template <class T>
struct SystemClassTyping {
    static constexpr bool kSystem = true;
    static TypeRef Member(const Schema& s) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, Codec<T>::Name(s), {}};
    }
    static TypeRef ArrayMember(const Schema& s) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, Codec<T>::Name(s) + "[]", {}};
    }
    static TypeRef Element(const Schema& s) { return Member(s); }
};

template <class T>
concept PrimitiveCodecType = requires {
    Codec<T>::kPrim;
};

/// List capacity after growing one element at a time, as the .NET list grows (0, 4, 8, 16...).
inline int32_t ListCapacity(size_t n) {
    if (n == 0) return 0;
    size_t c = 4;
    while (c < n) c *= 2;
    return static_cast<int32_t>(c);
}

template <class T>
struct Codec<std::vector<T>> : SystemClassTyping<std::vector<T>> {
    struct ItemsTag {};
    struct SizeTag {};
    static std::string Name(const Schema& s) {
        return "System.Collections.Generic.List`1[[" + QualifiedName<T>(s) + "]]";
    }
    static std::string CSharp(const Schema& s) { return "List<" + Codec<T>::CSharp(s) + ">"; }
    static Value Encode(Encoder& e, const std::vector<T>& v) {
        const Schema& s = e.schema();
        auto cls = e.SystemClass(Name(s), {{"_items", Codec<T>::ArrayMember(s)},
                                           {"_size", Codec<int32_t>::Member(s)},
                                           {"_version", Codec<int32_t>::Member(s)}});
        Object* list = e.graph().NewClass(cls);
        int32_t cap = ListCapacity(v.size());
        Object* items;
        if constexpr (PrimitiveCodecType<T>) {
            size_t each = PrimitiveSize(Codec<T>::kPrim);
            std::string raw(each * static_cast<size_t>(cap), '\0');
            for (size_t i = 0; i < v.size(); ++i) {
                uint64_t b = Codec<T>::Bits(v[i]);
                std::memcpy(raw.data() + i * each, &b, each);
            }
            items = e.graph().NewPrimitiveArray(Codec<T>::kPrim, cap, std::move(raw));
        } else {
            items = e.graph().NewObjectArray(Codec<T>::Element(s), cap);
            for (size_t i = 0; i < v.size(); ++i) items->values[i] = e.Encode(v[i]);
            // The spare capacity holds the element type's default, as .NET writes it: null for
            // texts and records, a value of 0 for an enumeration.
            if constexpr (SaveEnum<T>)
                for (size_t i = v.size(); i < static_cast<size_t>(cap); ++i) items->values[i] = e.Encode(T{});
        }
        list->values[0] = Value::Of(items);
        list->values[1] = Value::Int32(static_cast<int32_t>(v.size()));
        list->values[2] = Value::Int32(static_cast<int32_t>(v.size()));
        return Value::Of(list);
    }
    static bool Decode(Decoder& d, const Value& v, std::vector<T>& out) {
        const Object* list = d.ClassOf<std::vector<T>>(v);
        if (!list) return false;
        const Value* items = d.MemberOf<ItemsTag>(list, "_items");
        const Value* size = d.MemberOf<SizeTag>(list, "_size");
        if (!items || !size || !size->Is(PrimitiveType::Int32)) return false;
        int32_t n = size->AsInt32();
        if (n < 0) return false;
        if (n == 0 && items->IsNull()) {
            out.clear();
            return true;
        }
        if (items->kind != Value::Kind::Ref || items->ref->kind != Object::Kind::Array) return false;
        const Object* a = items->ref;
        if (n > a->length || !d.Spend(static_cast<size_t>(n))) return false;
        out.clear();
        out.reserve(static_cast<size_t>(n));
        if constexpr (PrimitiveCodecType<T>) {
            if (!a->IsPrimitiveArray() || a->element().prim != Codec<T>::kPrim) return false;
            for (int32_t i = 0; i < n; ++i) out.push_back(Codec<T>::FromBits(a->PrimitiveAt(i).bits));
        } else {
            if (a->IsPrimitiveArray()) return false;
            for (int32_t i = 0; i < n; ++i) {
                T item{};
                if (!d.Decode(a->values[static_cast<size_t>(i)], item)) return false;
                out.push_back(std::move(item));
            }
        }
        return true;
    }
    static void Names(NameSet& s) {
        s.Add(Name(s.schema));
        CollectNames<T>(s);
    }
    static void CSharpDecl(CSharpDecls& d) { CollectCSharp<T>(d); }
};

/// The comparer class the default equality comparer of a key type is written as.
template <class K>
std::string ComparerName(const Schema& s) {
    const char* kind = SaveEnum<K> ? "EnumEqualityComparer`1" : "GenericEqualityComparer`1";
    return std::string("System.Collections.Generic.") + kind + "[[" + QualifiedName<K>(s) + "]]";
}

/// Bucket count of a map grown one entry at a time (.NET's prime steps: 3, 7, 17, 37, ...).
int32_t DictionaryHashSize(size_t count);

template <class K, class V>
struct Codec<engine::Dic<K, V>> : SystemClassTyping<engine::Dic<K, V>> {
    struct PairTag {};
    struct PairsTag {};
    struct KeyTag {};
    struct ValueTag {};
    static std::string Args(const Schema& s) {
        return "[[" + QualifiedName<K>(s) + "],[" + QualifiedName<V>(s) + "]]";
    }
    static std::string Name(const Schema& s) { return "System.Collections.Generic.Dictionary`2" + Args(s); }
    static std::string PairName(const Schema& s) {
        return "System.Collections.Generic.KeyValuePair`2" + Args(s);
    }
    static std::string CSharp(const Schema& s) {
        return "Dictionary<" + Codec<K>::CSharp(s) + ", " + Codec<V>::CSharp(s) + ">";
    }
    static Value Encode(Encoder& e, const engine::Dic<K, V>& v) {
        const Schema& s = e.schema();
        TypeRef comparer{BinaryType::SystemClass, PrimitiveType::Int32, ComparerName<K>(s), {}};
        TypeRef pairs{BinaryType::SystemClass, PrimitiveType::Int32, PairName(s) + "[]", {}};
        TypeRef i32 = Codec<int32_t>::Member(s);
        Object* dic;
        if (v.Empty()) {
            // An unused map has no buckets and writes no entry array.
            auto cls = e.SystemClass(Name(s), {{"Version", i32}, {"Comparer", comparer}, {"HashSize", i32}},
                                     Name(s) + "|unused");
            dic = e.graph().NewClass(cls);
            dic->values[0] = Value::Int32(0);
            dic->values[1] = Value::Of(e.Comparer(ComparerName<K>(s)));
            dic->values[2] = Value::Int32(0);
            return Value::Of(dic);
        }
        auto cls = e.SystemClass(
            Name(s), {{"Version", i32}, {"Comparer", comparer}, {"HashSize", i32}, {"KeyValuePairs", pairs}});
        dic = e.graph().NewClass(cls);
        auto pairCls =
            e.SystemClass(PairName(s), {{"key", Codec<K>::Member(s)}, {"value", Codec<V>::Member(s)}});
        Object* arr = e.graph().NewObjectArray(
            {BinaryType::SystemClass, PrimitiveType::Int32, PairName(s), {}}, v.Count());
        size_t i = 0;
        for (auto& kv : v) {
            Object* pair = e.graph().NewClass(pairCls, true);
            pair->values[0] = e.Encode(kv.first);
            pair->values[1] = e.Encode(kv.second);
            arr->values[i++] = Value::Of(pair);
        }
        dic->values[0] = Value::Int32(v.Count());
        dic->values[1] = Value::Of(e.Comparer(ComparerName<K>(s)));
        dic->values[2] = Value::Int32(DictionaryHashSize(static_cast<size_t>(v.Count())));
        dic->values[3] = Value::Of(arr);
        return Value::Of(dic);
    }
    static bool Decode(Decoder& d, const Value& v, engine::Dic<K, V>& out) {
        const Object* dic = d.ClassOf<engine::Dic<K, V>>(v);
        if (!dic) return false;
        out.Clear();
        const Value* pairs = d.MemberOf<PairsTag>(dic, "KeyValuePairs");
        if (!pairs || pairs->IsNull()) return true;
        if (pairs->kind != Value::Kind::Ref || pairs->ref->kind != Object::Kind::Array ||
            pairs->ref->IsPrimitiveArray())
            return false;
        const Object* a = pairs->ref;
        for (const Value& pv : a->values) {
            if (pv.kind != Value::Kind::Ref || !pv.ref->IsClass()) return false;
            const Object* pair = pv.ref;
            if (!d.ClassIs<PairTag>(pair->cls, [&] { return PairName(d.schema()); })) return false;
            const Value* kv = d.MemberOf<KeyTag>(pair, "key");
            const Value* vv = d.MemberOf<ValueTag>(pair, "value");
            if (!kv || !vv) return false;
            K key{};
            V val{};
            if (!d.Decode(*kv, key) || !d.Decode(*vv, val)) return false;
            if (!out.Add(key, std::move(val))) return false;  // a key twice: not a map we wrote
        }
        return true;
    }
    static void Names(NameSet& s) {
        s.Add(Name(s.schema));
        s.Add(PairName(s.schema));
        s.Add(ComparerName<K>(s.schema));
        CollectNames<K>(s);
        CollectNames<V>(s);
    }
    static void CSharpDecl(CSharpDecls& d) {
        CollectCSharp<K>(d);
        CollectCSharp<V>(d);
    }
};

// ---------------------------------------------------------------------------------------------
// Whole streams.

/// Writes a graph whose root is `root`.
template <class T>
std::string WriteRecord(const T& root, const Schema& s) {
    Graph g;
    Encoder e(g, s);
    Value v = e.Encode(root);
    g.root = v.ref;
    return Write(g);
}

/// Collects the class names of every field type a field visitor lists.
struct FieldNameVisitor {
    NameSet& set;
    template <class F>
    void operator()(std::string_view, F&) {
        CollectNames<F>(set);
    }
    template <class F, class D>
    void operator()(std::string_view, F&, const D&) {
        CollectNames<F>(set);
    }
};

/// Writes a stream whose root is a game class `className` (the schema's prefix is added) with
/// the members a field visitor lists, each member name passed through `names` when given.
template <class FieldsFn>
std::string WriteFields(std::string_view className, FieldsFn&& fields, const NameMap& names,
                        const Schema& s) {
    Graph g;
    Encoder e(g, s);
    g.root = e.EncodeClass(s.classPrefix + std::string(className), false, fields, names);
    return Write(g);
}

/// Reads options that admit the classes of the given name set.
inline ReadOptions OptionsFor(std::shared_ptr<const NameSet> set) {
    ReadOptions o;
    o.allowClass = [set](std::string_view name, std::string_view) { return set->Allows(name); };
    return o;
}

/// Read options that admit exactly the classes a graph of T can hold (plus `extra` names).
template <class T>
ReadOptions OptionsFor(const Schema& s, std::vector<std::string> extra = {}) {
    auto set = std::make_shared<NameSet>(NameSet{s, {}});
    CollectNames<T>(*set);
    for (auto& n : extra) set->Add(n);
    return OptionsFor(std::shared_ptr<const NameSet>(set));
}

/// Reads a stream whose root is a T into `out`; on failure `out` is untouched and the reason
/// is returned.
template <class T>
std::optional<std::string> ReadRecord(std::string_view bytes, const Schema& s, T& out) {
    ReadResult r = Read(bytes, OptionsFor<T>(s));
    if (!r.graph) return r.error;
    Decoder d(*r.graph, s);
    T tmp{};
    if (!d.Decode(Value::Of(r.graph->root), tmp))
        return d.Failed() ? d.Error() : "root is not a " + Codec<T>::Name(s);
    out = std::move(tmp);
    return std::nullopt;
}

/// The outcome of reading a stream written by WriteFields: the reason it failed, or the
/// assignments that give the listed fields their read values (and their defaults, for fields
/// listed with one) once the caller runs them. Nothing is assigned before that.
struct FieldReadResult {
    std::string error;
    std::vector<std::function<void()>> commits;
    size_t trailingBytes = 0;  ///< bytes after the stream's end record (ignored)
    bool ok() const { return error.empty(); }
    void Commit() {
        for (auto& c : commits) c();
    }
};

template <class FieldsFn>
FieldReadResult ReadFieldsDeferred(std::string_view bytes, std::string_view className, FieldsFn&& fields,
                                   const NameMap& names, const Schema& s) {
    FieldReadResult out;
    auto set = std::make_shared<NameSet>(NameSet{s, {}});
    std::string full = s.classPrefix + std::string(className);
    set->Add(full);
    FieldNameVisitor nv{*set};
    fields(nv);
    ReadResult r = Read(bytes, OptionsFor(std::shared_ptr<const NameSet>(set)));
    if (!r.graph) {
        out.error = r.error;
        return out;
    }
    out.trailingBytes = r.trailingBytes;
    if (StripAssemblyNames(r.graph->root->cls->name) != full) {
        out.error = "root is not a " + full;
        return out;
    }
    Decoder d(*r.graph, s);
    out.commits = d.DecodeFieldsDeferred(r.graph->root, fields, names);
    if (d.Failed()) {
        out.commits.clear();
        out.error = d.Error();
    }
    return out;
}

/// Reads a stream written by WriteFields into the fields a visitor lists: nothing is assigned
/// unless the whole stream reads and decodes; then every field found takes its value, and every
/// field listed with a default and missing (or of another kind) takes that default. Returns the
/// reason on failure.
template <class FieldsFn>
std::optional<std::string> ReadFields(std::string_view bytes, std::string_view className, FieldsFn&& fields,
                                      const NameMap& names, const Schema& s) {
    FieldReadResult r = ReadFieldsDeferred(bytes, className, fields, names, s);
    if (!r.ok()) return r.error;
    r.Commit();
    return std::nullopt;
}

}  // namespace engine::nrbf
