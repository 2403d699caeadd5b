#pragma once
// The fast path for writing typed records: straight from the C++ values to MS-NRBF bytes, with
// no intermediate graph. It writes exactly the bytes that Encoder + Write give for the same
// values (same record order, ids and class declarations; a test holds the two together), in a
// fraction of the time and memory, which matters because the world is saved after every day.
#include <algorithm>
#include <atomic>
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

/// A small number per C++ type (and per tag type), for the writer's tables: a lookup is an index,
/// not a hash, and a type's names are built once per stream.
inline std::atomic<size_t> streamTypeCount{0};
template <class T>
size_t SlotOf() {
    static const size_t slot = streamTypeCount.fetch_add(1);
    return slot;
}

class StreamWriter {
  public:
    /// `reserve`: the bytes expected, so that a large stream is not grown by doubling (each step
    /// holds the old and the new buffer at once).
    explicit StreamWriter(Schema s, size_t reserve = 1 << 16) : schema_(std::move(s)) {
        out_.resize(std::max<size_t>(reserve, 64));
        shared_.reserve(1024);
    }

    const Schema& schema() const { return schema_; }

    // ---- bytes: one buffer, grown ahead of need and cut to size at the end
    char* Room(size_t n) {
        if (n_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, n_ + n));
        char* p = out_.data() + n_;
        n_ += n;
        return p;
    }
    void U8(uint8_t v) { *Room(1) = static_cast<char>(v); }
    void Bytes(uint64_t bits, size_t n) {
        static_assert(std::endian::native == std::endian::little,
                      "the format is little-endian, as is every target");
        std::memcpy(Room(n), &bits, n);
    }
    /// A record kind and its id: the commonest pair of the stream.
    void KindId(uint8_t kind, int32_t id) {
        char* p = Room(5);
        p[0] = static_cast<char>(kind);
        std::memcpy(p + 1, &id, 4);
    }
    void I32(int32_t v) { std::memcpy(Room(4), &v, 4); }
    void Raw(const char* p, size_t n) { std::memcpy(Room(n), p, n); }
    void Zeros(size_t n) { std::memset(Room(n), 0, n); }
    void Str(std::string_view s) {
        char len[5];
        size_t k = 0;
        uint32_t n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            len[k++] = static_cast<char>(b);
        } while (n);
        char* p = Room(k + s.size());
        std::memcpy(p, len, k);
        std::memcpy(p + k, s.data(), s.size());
    }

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
    /// The id of the one object of a slot (a key type's comparer), and whether it is new.
    std::pair<int32_t, bool> SlotId(size_t slot) {
        int32_t& id = Slot(slot).object;
        bool fresh = id == 0;
        if (fresh) id = NewId();
        return {id, fresh};
    }

    /// A name (or type) of a slot, made by `make` the first time the stream needs it.
    template <class MakeFn>
    const std::string& Name(size_t slot, MakeFn&& make) {
        SlotData& d = Slot(slot);
        if (!d.named) {
            d.name = make();
            d.named = true;
        }
        return d.name;
    }
    template <class MakeFn>
    const TypeRef& Type(size_t slot, MakeFn&& make) {
        SlotData& d = Slot(slot);
        if (!d.typed) {
            d.type = make();
            d.typed = true;
        }
        return d.type;
    }

    /// Starts a class record: in full the first time a class is written, by reference to that
    /// first record afterwards. `name` and `members` make the class's name and member list
    /// (called only the first time).
    template <class NameFn, class MembersFn>
    void ClassHeader(size_t slot, int32_t id, bool system, NameFn&& name, MembersFn&& members) {
        int32_t& first = Slot(slot).meta;
        if (first != 0) {
            char* p = Room(9);
            p[0] = 1;  // ClassWithId
            std::memcpy(p + 1, &id, 4);
            std::memcpy(p + 5, &first, 4);
            return;
        }
        first = id;
        std::vector<MemberInfo> m = members();
        KindId(system ? 4 : 5, id);
        Str(name());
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
        KindId(12, libraryId_);
        Str(schema_.library);
        root(rootId);
        for (size_t i = 0; i < queue_.size(); ++i) {
            Pending p = queue_[i];
            p.fn(*this, p.data, p.id);
        }
        U8(11);
        out_.resize(n_);
        return std::move(out_);
    }

  private:
    struct Pending {
        Task fn;
        const void* data;
        int32_t id;
    };
    struct SlotData {
        int32_t meta = 0;    ///< id of the class's first record; 0 while none is written
        int32_t object = 0;  ///< id of the slot's one object (a comparer); 0 while none
        bool named = false, typed = false;
        std::string name;
        TypeRef type;
    };
    SlotData& Slot(size_t slot) {
        if (slot >= slots_.size()) slots_.resize(std::max(slot + 1, streamTypeCount.load()));
        return slots_[slot];
    }
    Schema schema_;
    std::string out_;
    size_t n_ = 0;
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
    std::vector<Pending> queue_;
    std::unordered_map<const void*, int32_t> shared_;
    std::deque<SlotData> slots_;  ///< a deque: the names handed out stay where they are as it grows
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
        w.KindId(6, w.NewId());  // BinaryObjectString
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
        w.ClassHeader(
            SlotOf<T>(), id, false, [&] { return Codec<T>::Name(w.schema()); },
            [] {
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
        w.ClassHeader(
            SlotOf<T>(), id, false, [&] { return Codec<T>::Name(w.schema()); },
            [&] { return MembersOf(w.schema(), [&](auto& v) { r.Fields(v); }); });
        StreamFieldVisitor fv{w};
        r.Fields(fv);
    }
};

/// A reference to an object whose body comes later in the stream.
inline void PutLater(StreamWriter& w, StreamWriter::Task body, const void* p) {
    int32_t id = w.NewId();
    w.KindId(9, id);  // MemberReference
    w.Later(body, p, id);
}

template <SaveRecord T>
struct StreamCodec<T> {
    static void Put(StreamWriter& w, const T& v) { PutLater(w, &StreamRecordBody<T>::Body, &v); }
};

template <SaveRecord T>
struct StreamCodec<std::shared_ptr<T>> {
    static void Put(StreamWriter& w, const std::shared_ptr<T>& v) {
        if (!v) {
            w.U8(10);
            return;
        }
        auto [id, fresh] = w.SharedId(v.get());
        w.KindId(9, id);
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
    struct ElementTag {};
    static void Items(StreamWriter& w, const void* p, int32_t id) {
        const auto& v = *static_cast<const std::vector<T>*>(p);
        int32_t cap = ListCapacity(v.size());
        if constexpr (PrimitiveCodecType<T>) {
            w.KindId(15, id);  // ArraySinglePrimitive
            w.I32(cap);
            w.U8(static_cast<uint8_t>(Codec<T>::kPrim));
            const size_t size = PrimitiveSize(Codec<T>::kPrim);
            if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float>) {
                // stored as they are in memory (little-endian, as every target)
                w.Raw(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
            } else {
                for (const T& x : v) w.Bytes(Codec<T>::Bits(x), size);
            }
            w.Zeros(size * (static_cast<size_t>(cap) - v.size()));
            return;
        } else {
            const TypeRef& e = w.Type(SlotOf<ElementTag>(), [&] { return Codec<T>::Element(w.schema()); });
            if (e.type == BinaryType::String) {
                w.KindId(17, id);  // ArraySingleString
                w.I32(cap);
            } else {
                w.KindId(7, id);  // BinaryArray, one dimension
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
        w.ClassHeader(
            SlotOf<std::vector<T>>(), id, true, [&] { return Codec<std::vector<T>>::Name(w.schema()); },
            [&] {
                const Schema& s = w.schema();
                return std::vector<MemberInfo>{{"_items", Codec<T>::ArrayMember(s)},
                                               {"_size", Codec<int32_t>::Member(s)},
                                               {"_version", Codec<int32_t>::Member(s)}};
            });
        PutLater(w, &Items, p);
        w.I32(static_cast<int32_t>(v.size()));
        w.I32(static_cast<int32_t>(v.size()));
    }
    static void Put(StreamWriter& w, const std::vector<T>& v) { PutLater(w, &Body, &v); }
};

template <class K>
struct ComparerOf {};

template <class K, class V>
struct StreamCodec<engine::Dic<K, V>> {
    using D = engine::Dic<K, V>;
    struct Unused {};
    struct Pair {};
    struct PairNameTag {};
    // One comparer per key type, shared by every map with that key type.
    static void Comparer(StreamWriter& w, const void*, int32_t id) {
        w.ClassHeader(
            SlotOf<ComparerOf<K>>(), id, true, [&] { return ComparerName<K>(w.schema()); },
            [] { return std::vector<MemberInfo>{}; });
    }
    static void PutComparer(StreamWriter& w) {
        auto [id, fresh] = w.SlotId(SlotOf<ComparerOf<K>>());
        w.KindId(9, id);
        if (fresh) w.Later(&Comparer, nullptr, id);
    }
    static void Pairs(StreamWriter& w, const void* p, int32_t id) {
        const D& d = *static_cast<const D*>(p);
        const std::string& pairName =
            w.Name(SlotOf<PairNameTag>(), [&] { return Codec<D>::PairName(w.schema()); });
        w.KindId(7, id);
        w.U8(0);
        w.I32(1);
        w.I32(d.Count());
        w.U8(static_cast<uint8_t>(BinaryType::SystemClass));
        w.Str(pairName);
        for (auto& kv : d) {
            int32_t pid = w.NewValueId();
            w.ClassHeader(
                SlotOf<Pair>(), pid, true, [&] { return pairName; },
                [&] {
                    const Schema& s = w.schema();
                    return std::vector<MemberInfo>{{"key", Codec<K>::Member(s)},
                                                   {"value", Codec<V>::Member(s)}};
                });
            StreamCodec<K>::Put(w, kv.first);
            StreamCodec<V>::Put(w, kv.second);
        }
    }
    static void Body(StreamWriter& w, const void* p, int32_t id) {
        const D& d = *static_cast<const D*>(p);
        auto i32 = [&] { return Codec<int32_t>::Member(w.schema()); };
        auto comparer = [&] {
            return TypeRef{BinaryType::SystemClass, PrimitiveType::Int32, ComparerName<K>(w.schema()), {}};
        };
        if (d.Empty()) {
            w.ClassHeader(
                SlotOf<Unused>(), id, true, [&] { return Codec<D>::Name(w.schema()); },
                [&] {
                    return std::vector<MemberInfo>{
                        {"Version", i32()}, {"Comparer", comparer()}, {"HashSize", i32()}};
                });
            w.I32(0);
            PutComparer(w);
            w.I32(0);
            return;
        }
        w.ClassHeader(
            SlotOf<D>(), id, true, [&] { return Codec<D>::Name(w.schema()); },
            [&] {
                TypeRef pairs{
                    BinaryType::SystemClass, PrimitiveType::Int32, Codec<D>::PairName(w.schema()) + "[]", {}};
                return std::vector<MemberInfo>{{"Version", i32()},
                                               {"Comparer", comparer()},
                                               {"HashSize", i32()},
                                               {"KeyValuePairs", pairs}};
            });
        w.I32(d.Count());
        PutComparer(w);
        w.I32(DictionaryHashSize(static_cast<size_t>(d.Count())));
        PutLater(w, &Pairs, p);
    }
    static void Put(StreamWriter& w, const D& v) { PutLater(w, &Body, &v); }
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
        w.ClassHeader(
            SlotOf<RootKey>(), id, false, [&] { return full; }, [&] { return MembersOf(s, fields, names); });
        StreamFieldVisitor fv{w};
        fields(fv);
    });
}

}  // namespace engine::nrbf
