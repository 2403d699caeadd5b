#pragma once
// The fast path for writing typed records: straight from the C++ values to MS-NRBF bytes, with
// no intermediate graph. It writes exactly the bytes that Encoder + Write give for the same
// values (same record order, ids and class declarations; a test holds the two together), in a
// fraction of the time and memory, which matters because the world is saved after every day.
#include <bit>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/NrbfTyped.h"

namespace engine::nrbf {

template <class T>
struct StreamCodec;

/// One key per C++ type (and variant), for the writer's tables.
template <class T>
struct TypeKey {
    static constexpr char key = 0;
};
template <class T>
const void* KeyOf() {
    return &TypeKey<T>::key;
}

class StreamWriter {
  public:
    /// `reserve`: the bytes expected, so that a large stream is not grown by doubling (each step
    /// holds the old and the new buffer at once).
    explicit StreamWriter(Schema s, size_t reserve = 1 << 16) : schema_(std::move(s)) {
        out_.reserve(reserve);
    }

    const Schema& schema() const { return schema_; }

    // ---- bytes
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void Bytes(uint64_t bits, size_t n) {
        static_assert(std::endian::native == std::endian::little,
                      "the format is little-endian, as is every target");
        char buf[8];
        std::memcpy(buf, &bits, 8);
        out_.append(buf, n);
    }
    void I32(int32_t v) { Bytes(static_cast<uint32_t>(v), 4); }
    void Raw(const char* p, size_t n) { out_.append(p, n); }
    void Str(std::string_view s) { AppendPrefixedString(out_, s); }

    int32_t LibraryId() const { return libraryId_; }

    // ---- ids and work
    int32_t NewId() { return nextId_++; }
    int32_t NewValueId() { return -(nextId_++); }
    using Task = void (*)(StreamWriter&, const void*, int32_t);
    void Later(Task fn, const void* data, int32_t id) { queue_.push_back({fn, data, id}); }
    /// The id of a shared record, and whether it is new (then the caller queues its body).
    std::pair<int32_t, bool> SharedId(const void* p) {
        auto [it, fresh] = shared_.try_emplace(p, 0);
        if (fresh) it->second = NewId();
        return {it->second, fresh};
    }
    std::pair<int32_t, bool> ComparerId(const void* key) {
        auto [it, fresh] = comparers_.try_emplace(key, 0);
        if (fresh) it->second = NewId();
        return {it->second, fresh};
    }

    /// Starts a class record: in full the first time a class is written, by reference to that
    /// first record afterwards. `members` makes the member list (called only the first time).
    template <class MembersFn>
    void ClassHeader(const void* classKey, int32_t id, bool system, const std::string& name,
                     MembersFn&& members) {
        auto [it, fresh] = meta_.try_emplace(classKey, id);
        if (!fresh) {
            U8(1);  // ClassWithId
            I32(id);
            I32(it->second);
            return;
        }
        std::vector<MemberInfo> m = members();
        U8(system ? 4 : 5);
        I32(id);
        Str(name);
        I32(static_cast<int32_t>(m.size()));
        for (auto& x : m) Str(x.name);
        for (auto& x : m) U8(static_cast<uint8_t>(x.type.type));
        for (auto& x : m) {
            switch (x.type.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    U8(static_cast<uint8_t>(x.type.prim));
                    break;
                case BinaryType::SystemClass:
                    Str(x.type.name);
                    break;
                case BinaryType::Class:
                    Str(x.type.name);
                    I32(libraryId_);
                    break;
                default:
                    break;
            }
        }
        if (!system) I32(libraryId_);
    }

    /// Writes `count` nulls the way the serialiser compresses them.
    void Nulls(size_t count) {
        while (count > 0) {
            if (count == 1) {
                U8(10);
                return;
            }
            if (count < 256) {
                U8(13);
                U8(static_cast<uint8_t>(count));
                return;
            }
            size_t run = std::min<size_t>(count, 0x7FFFFFFF);
            U8(14);
            I32(static_cast<int32_t>(run));
            count -= run;
        }
    }

    /// A whole stream: header, the game library, the root (a game class written by `root`), then
    /// everything it refers to, breadth first.
    template <class RootFn>
    std::string Run(RootFn&& root) {
        int32_t rootId = NewId();
        U8(0);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        libraryId_ = NewId();
        U8(12);
        I32(libraryId_);
        Str(schema_.library);
        root(rootId);
        for (size_t i = 0; i < queue_.size(); ++i) {
            Pending p = queue_[i];
            p.fn(*this, p.data, p.id);
        }
        U8(11);
        return std::move(out_);
    }

  private:
    struct Pending {
        Task fn;
        const void* data;
        int32_t id;
    };
    Schema schema_;
    std::string out_;
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
    std::deque<Pending> queue_;
    std::unordered_map<const void*, int32_t> shared_, comparers_, meta_;
};

// ---- member infos, as the Encoder declares them

template <class FieldsFn>
std::vector<MemberInfo> MembersOf(const Schema& s, FieldsFn&& fields, const NameMap& names = {}) {
    std::vector<MemberInfo> m;
    auto v = [&](std::string_view n, auto& f, const auto&...) {
        using F = std::remove_cv_t<std::remove_reference_t<decltype(f)>>;
        m.push_back({names ? names(n) : std::string(n), Codec<F>::Member(s)});
    };
    fields(v);
    return m;
}

/// Writes the fields of a game class object whose header is written.
struct StreamFieldVisitor {
    StreamWriter& w;
    template <class F, class... D>
    void operator()(std::string_view, const F& f, const D&...) {
        StreamCodec<F>::Put(w, f);
    }
};

// ---- codecs

template <class T>
struct StreamPrimitive {
    static void Put(StreamWriter& w, const T& v) {
        w.Bytes(Codec<T>::Bits(v), PrimitiveSize(Codec<T>::kPrim));
    }
};
template <>
struct StreamCodec<int32_t> : StreamPrimitive<int32_t> {};
template <>
struct StreamCodec<int64_t> : StreamPrimitive<int64_t> {};
template <>
struct StreamCodec<float> : StreamPrimitive<float> {};
template <>
struct StreamCodec<double> : StreamPrimitive<double> {};
template <>
struct StreamCodec<bool> : StreamPrimitive<bool> {};
template <>
struct StreamCodec<DateTime> : StreamPrimitive<DateTime> {};
template <>
struct StreamCodec<engine::LocalDateTime> {
    static void Put(StreamWriter& w, const engine::LocalDateTime& v) { w.Bytes(ToDateTime(v).raw, 8); }
};

template <>
struct StreamCodec<std::string> {
    static void Put(StreamWriter& w, const std::string& v) {
        w.U8(6);  // BinaryObjectString
        w.I32(w.NewId());
        w.Str(v);
    }
};

template <>
struct StreamCodec<engine::Text> {
    static void Put(StreamWriter& w, const engine::Text& v) {
        if (v.IsNull())
            w.U8(10);  // ObjectNull
        else
            StreamCodec<std::string>::Put(w, v);
    }
};

template <SaveEnum T>
struct StreamCodec<T> {
    static void Put(StreamWriter& w, const T& v) {
        int32_t id = w.NewValueId();
        w.ClassHeader(KeyOf<T>(), id, false, Codec<T>::Name(w.schema()), [] {
            return std::vector<MemberInfo>{
                {"value__", {BinaryType::Primitive, PrimitiveType::Int32, {}, {}}}};
        });
        w.I32(static_cast<int32_t>(v));
    }
};

template <SaveRecord T>
struct StreamRecordBody {
    static void Body(StreamWriter& w, const void* p, int32_t id) {
        T& r = const_cast<T&>(*static_cast<const T*>(p));
        w.ClassHeader(KeyOf<T>(), id, false, Codec<T>::Name(w.schema()),
                      [&] { return MembersOf(w.schema(), [&](auto& v) { r.Fields(v); }); });
        StreamFieldVisitor fv{w};
        r.Fields(fv);
    }
};

template <SaveRecord T>
struct StreamCodec<T> {
    static void Put(StreamWriter& w, const T& v) {
        int32_t id = w.NewId();
        w.U8(9);  // MemberReference
        w.I32(id);
        w.Later(&StreamRecordBody<T>::Body, &v, id);
    }
};

template <SaveRecord T>
struct StreamCodec<std::shared_ptr<T>> {
    static void Put(StreamWriter& w, const std::shared_ptr<T>& v) {
        if (!v) {
            w.U8(10);
            return;
        }
        auto [id, fresh] = w.SharedId(v.get());
        w.U8(9);
        w.I32(id);
        if (fresh) w.Later(&StreamRecordBody<T>::Body, v.get(), id);
    }
};

template <class T>
bool IsNullElement(const T& v) {
    if constexpr (requires { v.get(); }) return v == nullptr;
    if constexpr (requires { v.IsNull(); }) return v.IsNull();
    return false;
}

template <class T>
struct StreamCodec<std::vector<T>> {
    static void Items(StreamWriter& w, const void* p, int32_t id) {
        const auto& v = *static_cast<const std::vector<T>*>(p);
        int32_t cap = ListCapacity(v.size());
        const Schema& s = w.schema();
        if constexpr (PrimitiveCodecType<T>) {
            w.U8(15);  // ArraySinglePrimitive
            w.I32(id);
            w.I32(cap);
            w.U8(static_cast<uint8_t>(Codec<T>::kPrim));
            size_t each = PrimitiveSize(Codec<T>::kPrim);
            for (const T& x : v) w.Bytes(Codec<T>::Bits(x), each);
            static const char zeros[64] = {};
            size_t pad = each * (static_cast<size_t>(cap) - v.size());
            while (pad > 0) {
                size_t n = std::min(pad, sizeof zeros);
                w.Raw(zeros, n);
                pad -= n;
            }
            return;
        } else {
            TypeRef e = Codec<T>::Element(s);
            if (e.type == BinaryType::String) {
                w.U8(17);  // ArraySingleString
                w.I32(id);
                w.I32(cap);
            } else {
                w.U8(7);  // BinaryArray, one dimension
                w.I32(id);
                w.U8(0);
                w.I32(1);
                w.I32(cap);
                w.U8(static_cast<uint8_t>(e.type));
                if (e.type == BinaryType::SystemClass) {
                    w.Str(e.name);
                } else if (e.type == BinaryType::Class) {
                    w.Str(e.name);
                    w.I32(w.LibraryId());
                }
            }
            size_t nulls = 0;
            for (const T& x : v) {
                if (IsNullElement(x)) {
                    ++nulls;
                    continue;
                }
                w.Nulls(nulls);
                nulls = 0;
                StreamCodec<T>::Put(w, x);
            }
            size_t spare = static_cast<size_t>(cap) - v.size();
            if constexpr (SaveEnum<T>) {
                w.Nulls(nulls);  // (an enumeration has no null elements)
                for (size_t i = 0; i < spare; ++i) StreamCodec<T>::Put(w, T{});
            } else {
                w.Nulls(nulls + spare);
            }
        }
    }
    static void Body(StreamWriter& w, const void* p, int32_t id) {
        const auto& v = *static_cast<const std::vector<T>*>(p);
        const Schema& s = w.schema();
        w.ClassHeader(KeyOf<std::vector<T>>(), id, true, Codec<std::vector<T>>::Name(s), [&] {
            return std::vector<MemberInfo>{{"_items", Codec<T>::ArrayMember(s)},
                                           {"_size", Codec<int32_t>::Member(s)},
                                           {"_version", Codec<int32_t>::Member(s)}};
        });
        int32_t items = w.NewId();
        w.U8(9);
        w.I32(items);
        w.Later(&Items, p, items);
        w.I32(static_cast<int32_t>(v.size()));
        w.I32(static_cast<int32_t>(v.size()));
    }
    static void Put(StreamWriter& w, const std::vector<T>& v) {
        int32_t id = w.NewId();
        w.U8(9);
        w.I32(id);
        w.Later(&Body, &v, id);
    }
};

template <class K>
struct ComparerOf {};

template <class K, class V>
struct StreamCodec<engine::Dic<K, V>> {
    using D = engine::Dic<K, V>;
    struct Unused {};
    struct Pair {};
    // One comparer per key type, shared by every map with that key type.
    static void Comparer(StreamWriter& w, const void*, int32_t id) {
        std::string name = ComparerName<K>(w.schema());
        w.ClassHeader(KeyOf<ComparerOf<K>>(), id, true, name, [] { return std::vector<MemberInfo>{}; });
    }
    static void PutComparer(StreamWriter& w) {
        auto [id, fresh] = w.ComparerId(KeyOf<ComparerOf<K>>());
        w.U8(9);
        w.I32(id);
        if (fresh) w.Later(&Comparer, nullptr, id);
    }
    static void Pairs(StreamWriter& w, const void* p, int32_t id) {
        const D& d = *static_cast<const D*>(p);
        const Schema& s = w.schema();
        std::string pairName = Codec<D>::PairName(s);
        w.U8(7);
        w.I32(id);
        w.U8(0);
        w.I32(1);
        w.I32(d.Count());
        w.U8(static_cast<uint8_t>(BinaryType::SystemClass));
        w.Str(pairName);
        for (auto& kv : d) {
            int32_t pid = w.NewValueId();
            w.ClassHeader(KeyOf<Pair>(), pid, true, pairName, [&] {
                return std::vector<MemberInfo>{{"key", Codec<K>::Member(s)}, {"value", Codec<V>::Member(s)}};
            });
            StreamCodec<K>::Put(w, kv.first);
            StreamCodec<V>::Put(w, kv.second);
        }
    }
    static void Body(StreamWriter& w, const void* p, int32_t id) {
        const D& d = *static_cast<const D*>(p);
        const Schema& s = w.schema();
        TypeRef comparer{BinaryType::SystemClass, PrimitiveType::Int32, ComparerName<K>(s), {}};
        TypeRef i32 = Codec<int32_t>::Member(s);
        if (d.Empty()) {
            w.ClassHeader(KeyOf<Unused>(), id, true, Codec<D>::Name(s), [&] {
                return std::vector<MemberInfo>{{"Version", i32}, {"Comparer", comparer}, {"HashSize", i32}};
            });
            w.I32(0);
            PutComparer(w);
            w.I32(0);
            return;
        }
        w.ClassHeader(KeyOf<D>(), id, true, Codec<D>::Name(s), [&] {
            TypeRef pairs{BinaryType::SystemClass, PrimitiveType::Int32, Codec<D>::PairName(s) + "[]", {}};
            return std::vector<MemberInfo>{
                {"Version", i32}, {"Comparer", comparer}, {"HashSize", i32}, {"KeyValuePairs", pairs}};
        });
        w.I32(d.Count());
        PutComparer(w);
        w.I32(DictionaryHashSize(static_cast<size_t>(d.Count())));
        int32_t pairs = w.NewId();
        w.U8(9);
        w.I32(pairs);
        w.Later(&Pairs, p, pairs);
    }
    static void Put(StreamWriter& w, const D& v) {
        int32_t id = w.NewId();
        w.U8(9);
        w.I32(id);
        w.Later(&Body, &v, id);
    }
};

// ---- whole streams

/// WriteRecord without the intermediate graph: the same bytes, faster.
template <SaveRecord T>
std::string StreamRecord(const T& root, const Schema& s) {
    StreamWriter w(s);
    return w.Run([&](int32_t id) { StreamRecordBody<T>::Body(w, &root, id); });
}

/// WriteFields without the intermediate graph: the same bytes, faster. `reserve` as for the
/// writer (the size of the previous save of the same world is a good guess).
template <class FieldsFn>
std::string StreamFields(std::string_view className, FieldsFn&& fields, const NameMap& names, const Schema& s,
                         size_t reserve = 1 << 16) {
    StreamWriter w(s, reserve);
    std::string full = s.classPrefix + std::string(className);
    struct RootKey {};
    return w.Run([&](int32_t id) {
        w.ClassHeader(KeyOf<RootKey>(), id, false, full, [&] { return MembersOf(s, fields, names); });
        StreamFieldVisitor fv{w};
        fields(fv);
    });
}

}  // namespace engine::nrbf
