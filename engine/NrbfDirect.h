#pragma once
// A stream decoded straight into the records, with no graph in between: the load of a save.
//
// The records come in the order the serialiser writes them: an object's first reference comes
// before the object, which follows later at the top level. A reference to an object not met yet
// files what waits for it (the C++ type and where it goes) under the object's id, and the object
// fills that place when it arrives; a shared record made on its first reference is handed to each
// later one. A class declaration is read once, and the place of each member among the record's
// fields is worked out once per class and record type.
//
// This path only ever succeeds with what the graph path (NrbfTyped.h's ReadFieldsDeferred)
// would give. Whatever it does not know to be the same (a record kind or an order our writer
// never makes, a member of another type, a member missing or unknown, any damage at all) makes it
// give up, and the caller reads the stream by the graph path, which gives its usual result and
// reasons. The graph path's checks hold here as well or more strictly: ids, lengths against the
// bytes left, array budgets, class names against the types expected, cycles between records.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ArrivingFile.h"
#include "engine/BlockPool.h"
#include "engine/NrbfTyped.h"

namespace engine::nrbf::direct {

/// Thrown inside the decode to give up; never leaves it.
struct GiveUp {};

/// The line of this file or NrbfDirect.cpp where this thread's last direct read gave up (for the
/// debug log).
inline unsigned& GaveUpAt() {
    thread_local unsigned line = 0;
    return line;
}

struct Meta;
class Reader;
struct Entry;

using ArriveFn = void (*)(Reader&, Entry&, uint8_t rec, const Meta* meta);

/// One member of a record's class: where its field lies in the record and how it is read.
struct Step {
    enum Kind : uint8_t { Call, Copy4, Copy8, Bool };
    uint32_t offset = 0;
    Kind kind = Call;
    void (*read)(Reader&, void*) = nullptr;
};

/// A class as declared in the stream (names without library names).
struct Meta {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<TypeRef> types;
    std::vector<PrimitiveType> prims;  ///< per member: its primitive type, Null when it holds a record
    /// Per container type met with this class: what each member is.
    std::vector<std::pair<const void*, std::vector<int16_t>>> layouts;
    /// Per record type met with this class: where each member goes in the record.
    std::vector<std::pair<const void*, std::vector<Step>>> plans;
};

/// What the reader knows of an object id. The function that reads the object when it arrives
/// also names the type waiting for it.
struct Entry {
    enum State : uint8_t { None, Pending, Made, Inline, String };
    State state = None;
    bool record = false;     ///< a record (not a list, map, array or text)
    int32_t aux = 0;         ///< a list's size; a string's length
    int32_t owner = 0;       ///< the record whose fields hold the first reference
    void* target = nullptr;  ///< where the object goes (a shared record: its first holder); a string's text
    ArriveFn arrive = nullptr;  ///< reads the object into target when it arrives
};

/// A type's tag: one address per type.
template <class T>
const void* Tag() {
    static const char t = 0;
    return &t;
}

/// Whether a member type read from the stream (names stripped) is the one a type writes.
bool SameType(const TypeRef& have, const TypeRef& want);

class Reader {
  public:
    /// `arriving`, when given, is the file `bytes` are still coming into: a read waits for the
    /// bytes it needs.
    Reader(std::string_view bytes, Schema schema, ArrivingFile* arriving = nullptr);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    /// Every record made is kept until the read ends: a read that gives up may already have tied
    /// records into a cycle (the check for one comes last), which their holders alone never free.
    /// A read that does not finish empties them first.
    void Keep(std::shared_ptr<void> record, void (*clear)(void*)) {
        made_.push_back({std::move(record), clear});
    }
    /// The read went through: its records stay as they are.
    void Finished() { finished_ = true; }

    const Schema& schema() const { return schema_; }
    [[noreturn]] void Stop(unsigned line = __builtin_LINE()) {
        GaveUpAt() = line;
        throw GiveUp{};
    }
    void Check(bool ok, unsigned line = __builtin_LINE()) {
        if (!ok) Stop(line);
    }

    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    size_t Offset() const { return static_cast<size_t>(p_ - begin_); }
    void Need(size_t n, unsigned line = __builtin_LINE()) {
        if (static_cast<size_t>(avail_ - p_) < n) More(n, line);
    }
    uint8_t U8() {
        Need(1);
        return *p_++;
    }
    int32_t I32() {
        Need(4);
        uint32_t v;
        std::memcpy(&v, p_, 4);  // little-endian host
        p_ += 4;
        return static_cast<int32_t>(v);
    }
    uint64_t Bits(size_t n) {
        Need(n);
        uint64_t v = 0;
        std::memcpy(&v, p_, n);
        p_ += n;
        return v;
    }
    const uint8_t* Take(size_t n) {
        Need(n);
        const uint8_t* at = p_;
        p_ += n;
        return at;
    }
    std::string_view Str();
    int32_t Count(size_t minBytesEach);

    /// Reads libraries standing before a value; returns the value's record kind.
    uint8_t SkipLibraries(uint8_t rec);
    void Library();

    Entry& At(int32_t id);
    /// A class record's id and declaration, read after its kind.
    const Meta& ClassHead(uint8_t rec, int32_t& id);
    /// An inline record (an enumeration value, a map entry): its id is taken and its declaration
    /// returned.
    const Meta& InlineHead(uint8_t rec);

    /// An array record after its id: element type and length. `want` is the element type the
    /// caller reads; anything else gives up.
    struct ArrayHead {
        int32_t length = 0;
        bool primitive = false;
    };
    using WantFn = TypeRef (*)(const Schema&);
    ArrayHead Array(uint8_t rec, WantFn want, const void* wantTag);
    /// Accounts for the elements of an array of references (the graph path's budget).
    void SpendElements(int32_t length) {
        Check(static_cast<size_t>(length) <= elementBudget_);
        elementBudget_ -= static_cast<size_t>(length);
    }

    /// Files what waits for a fresh object id.
    void Wait(Entry& e, void* target, ArriveFn arrive, int32_t aux = 0) {
        e.state = Entry::Pending;
        e.target = target;
        e.arrive = arrive;
        e.aux = aux;
        e.owner = owner_;
        ++pending_;
    }
    /// A reference between records other than the first: a possible cycle.
    void Edge(int32_t to) { edges_.emplace_back(owner_, to); }
    /// A record: the records its fields reference are its own, for the cycle check.
    void Node(int32_t id, Entry& e) {
        e.record = true;
        nodes_.push_back(id);
        e.aux = static_cast<int32_t>(nodes_.size());  // its number among the records, from 1 (0: the root)
    }

    /// Per record type, the place of its fields among a class's members, worked out once.
    const std::vector<int16_t>* LayoutFor(const Meta& m, const void* tag) const {
        for (auto& [t, l] : m.layouts)
            if (t == tag) return &l;
        return nullptr;
    }
    std::vector<int16_t>& NewLayout(const Meta& m, const void* tag) {
        auto& mm = const_cast<Meta&>(m);
        mm.layouts.emplace_back(tag, std::vector<int16_t>{});
        return mm.layouts.back().second;
    }

    /// Work to run once every object has arrived (maps fill from their entries), last first.
    struct Later {
        virtual ~Later() = default;
        virtual void Run(Reader&) = 0;
    };
    std::vector<std::unique_ptr<Later>> later;

    /// Runs the stream: the header, then each top-level record. `root` reads the root record's
    /// members (its declaration given).
    void Run(const std::function<void(const Meta&)>& root);

    int32_t owner_ = 0;

  private:
    std::string_view LibraryName(int32_t id);
    /// A member type's extra info after its tag. `skipOnly` only passes over its bytes (names
    /// neither stripped nor looked up), for an element type that is then found by its bytes.
    TypeRef TypeExtra(uint8_t tag, bool skipOnly = false);
    void NoCycles();
    /// Waits for n bytes past the read position to arrive; gives up when they never will.
    void More(size_t n, unsigned line);

    const uint8_t* p_;
    const uint8_t* begin_;
    const uint8_t* end_;
    const uint8_t* avail_;  ///< the end of the bytes arrived
    ArrivingFile* arriving_;
    Schema schema_;
    size_t elementBudget_;
    size_t limit_;
    size_t pending_ = 0;
    // Entries by id in chunks, so that a reference to one stays put as the table grows.
    static constexpr size_t kChunk = 1024;
    std::vector<std::unique_ptr<Entry[]>> pos_, neg_;
    std::vector<std::unique_ptr<Meta>> metas_;
    std::unordered_map<int32_t, const Meta*> metaById_;  ///< by the id of the record declaring it
    std::array<std::pair<int32_t, const Meta*>, 64> metaCache_{};
    std::unordered_map<int32_t, std::string> libraries_;
    struct Element {
        std::string key;  ///< its bytes in the stream
        TypeRef type;
        std::vector<const void*> okFor;
    };
    std::string typeKey_;
    std::unordered_map<std::string, std::unique_ptr<Element>> elements_;
    std::vector<std::pair<const void*, Element*>> lastElement_;  ///< by the type reading the elements
    std::vector<std::pair<int32_t, int32_t>> edges_;
    std::vector<int32_t> nodes_;
    struct Made {
        std::shared_ptr<void> record;
        void (*clear)(void*);
    };
    std::vector<Made> made_;
    bool finished_ = false;
};

// ---------------------------------------------------------------------------------------------
// Per type: how a value is read where it stands (a member or an element).

template <class T>
struct Direct;

/// Reads a member or element value of type T: a primitive's bytes, or a record.
template <class T>
void ReadValue(Reader& r, T& out) {
    if constexpr (requires { Direct<T>::kPrim; })
        Direct<T>::ReadPrim(r, out);
    else
        Direct<T>::Read(r, r.SkipLibraries(r.U8()), out);
}

template <class T>
void ReadInto(Reader& r, void* p) {
    ReadValue(r, *static_cast<T*>(p));
}

inline TypeRef Stripped(TypeRef t) {
    if (!t.name.empty()) t.name = StripAssemblyNames(t.name);
    t.library.clear();
    return t;
}

template <class T, PrimitiveType P>
struct DirectPrim {
    static constexpr PrimitiveType kPrim = P;
    static void ReadPrim(Reader& r, T& out) { out = Codec<T>::FromBits(r.Bits(PrimitiveSize(P))); }
};
template <>
struct Direct<int32_t> : DirectPrim<int32_t, PrimitiveType::Int32> {};
template <>
struct Direct<int64_t> : DirectPrim<int64_t, PrimitiveType::Int64> {};
template <>
struct Direct<float> : DirectPrim<float, PrimitiveType::Single> {};
template <>
struct Direct<double> : DirectPrim<double, PrimitiveType::Double> {};
template <>
struct Direct<bool> : DirectPrim<bool, PrimitiveType::Boolean> {};
template <>
struct Direct<DateTime> : DirectPrim<DateTime, PrimitiveType::DateTime> {};
template <>
struct Direct<engine::LocalDateTime> {
    static constexpr PrimitiveType kPrim = PrimitiveType::DateTime;
    static void ReadPrim(Reader& r, engine::LocalDateTime& out) {
        auto t = FromDateTime(DateTime{r.Bits(8)});
        r.Check(t.has_value());
        out = *t;
    }
};

/// Texts: inline at their first use, referenced after.
template <class S>
struct DirectText {
    static void Set(S& out, std::string_view text) {
        if constexpr (std::is_same_v<S, engine::Text>)
            out = std::string(text);
        else
            out.assign(text.data(), text.size());
    }
    static void Null(S& out) {
        if constexpr (std::is_same_v<S, engine::Text>)
            out = engine::Text::Null();
        else
            out.clear();
    }
    static void Arrive(Reader& r, Entry& e, uint8_t rec, const Meta*) {
        r.Check(rec == 6);  // BinaryObjectString
        std::string_view text = r.Str();
        Set(*static_cast<S*>(e.target), text);
        e.state = Entry::String;
        e.target = const_cast<char*>(text.data());
        e.aux = static_cast<int32_t>(text.size());
    }
    static void Read(Reader& r, uint8_t rec, S& out) {
        if (rec == 10) {  // ObjectNull
            Null(out);
        } else if (rec == 6) {
            int32_t id = r.I32();
            Entry& e = r.At(id);
            r.Check(e.state == Entry::None);
            std::string_view text = r.Str();
            e.state = Entry::String;
            e.target = const_cast<char*>(text.data());
            e.aux = static_cast<int32_t>(text.size());
            Set(out, text);
        } else if (rec == 9) {  // MemberReference
            Entry& e = r.At(r.I32());
            if (e.state == Entry::String) {
                Set(out, std::string_view(static_cast<const char*>(e.target), static_cast<size_t>(e.aux)));
            } else {
                r.Check(e.state == Entry::None);
                r.Wait(e, &out, &Arrive);
            }
        } else {
            r.Stop();
        }
    }
    static void NullElement(Reader&, S& out) { Null(out); }
};
template <>
struct Direct<std::string> : DirectText<std::string> {};
template <>
struct Direct<engine::Text> : DirectText<engine::Text> {};

template <SaveEnum T>
struct Direct<T> {
    static void Read(Reader& r, uint8_t rec, T& out) {
        const Meta& m = r.InlineHead(rec);
        if (!r.LayoutFor(m, Tag<T>())) {
            r.Check(StripAssemblyNames(Codec<T>::Name(r.schema())) == m.name && m.memberNames.size() == 1 &&
                    m.memberNames[0] == "value__" && m.prims[0] == PrimitiveType::Int32 &&
                    m.types[0].type == BinaryType::Primitive);
            r.NewLayout(m, Tag<T>());
        }
        out = static_cast<T>(r.I32());
    }
    static void NullElement(Reader& r, T&) { r.Stop(); }
};

/// The fields of a record read from its class record's members.
template <class F>
constexpr Step::Kind StepKind() {
    if constexpr (std::is_same_v<F, int32_t> || std::is_same_v<F, float>)
        return Step::Copy4;
    else if constexpr (std::is_same_v<F, int64_t> || std::is_same_v<F, double> || std::is_same_v<F, DateTime>)
        return Step::Copy8;
    else if constexpr (std::is_same_v<F, bool>)
        return Step::Bool;
    else
        return Step::Call;
}

template <SaveRecord T>
struct DirectBody {
    struct Field {
        std::string_view name;
        TypeRef type;
        Step step;
    };
    // Where each field lies in a record, found once on a record made for the purpose: every
    // record of the type has its fields at the same places.
    struct FieldVisitor {
        Reader& r;
        const char* base;
        std::vector<Field>& out;
        template <class F>
        void operator()(std::string_view name, F& f) {
            Step s;
            s.offset = static_cast<uint32_t>(reinterpret_cast<const char*>(&f) - base);
            s.kind = StepKind<F>();
            s.read = &ReadInto<F>;
            out.push_back({name, Stripped(Codec<F>::Member(r.schema())), s});
        }
        template <class F, class D>
        void operator()(std::string_view name, F& f, const D&) {
            (*this)(name, f);
        }
    };
    static const std::vector<Step>& Plan(Reader& r, const Meta& m) {
        for (auto& [t, p] : m.plans)
            if (t == Tag<T>()) return p;
        r.Check(StripAssemblyNames(Codec<T>::Name(r.schema())) == m.name);
        std::vector<Field> fields;
        T probe{};
        FieldVisitor fv{r, reinterpret_cast<const char*>(&probe), fields};
        probe.Fields(fv);
        r.Check(fields.size() == m.memberNames.size());
        std::vector<Step> plan;
        std::vector<uint8_t> used(fields.size(), 0);
        for (size_t i = 0; i < m.memberNames.size(); ++i) {
            size_t k = 0;
            while (k < fields.size() && fields[k].name != m.memberNames[i]) ++k;
            r.Check(k < fields.size() && !used[k] && SameType(m.types[i], fields[k].type));
            used[k] = 1;
            plan.push_back(fields[k].step);
        }
        auto& mm = const_cast<Meta&>(m);
        mm.plans.emplace_back(Tag<T>(), std::move(plan));
        return mm.plans.back().second;
    }
    static void Read(Reader& r, const Meta& m, T& out) {
        char* base = reinterpret_cast<char*>(&out);
        for (const Step& s : Plan(r, m)) {
            switch (s.kind) {
                case Step::Copy4:
                    std::memcpy(base + s.offset, r.Take(4), 4);
                    break;
                case Step::Copy8:
                    std::memcpy(base + s.offset, r.Take(8), 8);
                    break;
                case Step::Bool:
                    *reinterpret_cast<bool*>(base + s.offset) = *r.Take(1) != 0;
                    break;
                case Step::Call:
                    s.read(r, base + s.offset);
                    break;
            }
        }
    }
};

/// A shared record: made at its first reference, handed to every later one.
template <SaveRecord T>
struct Direct<std::shared_ptr<T>> {
    static void Arrive(Reader& r, Entry& e, uint8_t, const Meta* m) {
        r.Check(m != nullptr);
        DirectBody<T>::Read(r, *m, **static_cast<std::shared_ptr<T>*>(e.target));
    }
    static void Read(Reader& r, uint8_t rec, std::shared_ptr<T>& out) {
        if (rec == 10) return;  // null keeps a record the field starts with, as the graph path does
        r.Check(rec == 9);
        int32_t id = r.I32();
        Entry& e = r.At(id);
        if (e.state == Entry::None) {
            // from the block pool: a load makes thousands of records of a few sizes
            out = std::allocate_shared<T>(engine::PoolAllocator<T>());
            r.Keep(out, [](void* p) { *static_cast<T*>(p) = T{}; });
            // The holder stays put until the whole stream is read: later references copy it.
            r.Wait(e, &out, &Arrive);
            r.Node(id, e);
        } else {
            r.Check((e.state == Entry::Pending || e.state == Entry::Made) && e.arrive == &Arrive);
            out = *static_cast<std::shared_ptr<T>*>(e.target);
            r.Edge(id);
        }
    }
    static void NullElement(Reader&, std::shared_ptr<T>&) {}
};

/// A record held by value: an object of its own, never shared.
template <SaveRecord T>
struct Direct<T> {
    static void Arrive(Reader& r, Entry& e, uint8_t, const Meta* m) {
        r.Check(m != nullptr);
        T& out = *static_cast<T*>(e.target);
        out = T{};
        DirectBody<T>::Read(r, *m, out);
    }
    static void Read(Reader& r, uint8_t rec, T& out) {
        r.Check(rec == 9);
        int32_t id = r.I32();
        Entry& e = r.At(id);
        r.Check(e.state == Entry::None);
        r.Wait(e, &out, &Arrive);
        r.Node(id, e);
    }
    static void NullElement(Reader& r, T&) { r.Stop(); }
};

template <class T>
struct Direct<std::vector<T>> {
    struct ItemsTag {};
    static TypeRef Want(const Schema& s) {
        if constexpr (requires { Direct<T>::kPrim; })
            return {BinaryType::Primitive, Direct<T>::kPrim, {}, {}};
        else
            return Stripped(Codec<T>::Element(s));
    }
    static void Items(Reader& r, Entry& e, uint8_t rec, const Meta* m) {
        r.Check(m == nullptr);
        auto& out = *static_cast<std::vector<T>*>(e.target);
        size_t n = static_cast<size_t>(e.aux);
        static const bool prim = requires { Direct<T>::kPrim; };
        Reader::ArrayHead a = r.Array(rec, &Want, Tag<ItemsTag>());
        r.Check(a.primitive == prim && n <= static_cast<size_t>(a.length));
        out.clear();
        if constexpr (requires { Direct<T>::kPrim; }) {
            size_t each = PrimitiveSize(Direct<T>::kPrim);
            r.Check(static_cast<size_t>(a.length) <= r.Left() / each);
            const uint8_t* raw = r.Take(each * static_cast<size_t>(a.length));
            out.resize(n);
            if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                          std::is_same_v<T, double> || std::is_same_v<T, int64_t>) {
                if (n) std::memcpy(out.data(), raw, n * each);
            } else {
                for (size_t i = 0; i < n; ++i) {
                    uint64_t b = 0;
                    std::memcpy(&b, raw + i * each, each);
                    out[i] = Codec<T>::FromBits(b);
                }
            }
        } else {
            r.SpendElements(a.length);
            out.resize(n);
            size_t len = static_cast<size_t>(a.length);
            for (size_t i = 0; i < len;) {
                uint8_t er = r.U8();
                if (er == 13 || er == 14) {  // ObjectNullMultiple256 / ObjectNullMultiple
                    int32_t k = er == 13 ? r.U8() : r.I32();
                    r.Check(k > 0 && static_cast<size_t>(k) <= len - i);
                    for (size_t j = i; j < std::min(n, i + static_cast<size_t>(k)); ++j)
                        Direct<T>::NullElement(r, out[j]);
                    i += static_cast<size_t>(k);
                    continue;
                }
                er = r.SkipLibraries(er);
                if (er == 10) {
                    if (i < n) Direct<T>::NullElement(r, out[i]);
                } else if (i < n) {
                    Direct<T>::Read(r, er, out[i]);
                } else {
                    // Past the size: an enumeration's zero, as .NET fills the spare room; nothing
                    // else of ours stands there.
                    if constexpr (SaveEnum<T>) {
                        T spare{};
                        Direct<T>::Read(r, er, spare);
                    } else {
                        r.Stop();
                    }
                }
                ++i;
            }
        }
    }
    static void Arrive(Reader& r, Entry& e, uint8_t, const Meta* m) {
        r.Check(m != nullptr);
        auto& out = *static_cast<std::vector<T>*>(e.target);
        const std::vector<int16_t>* lay = r.LayoutFor(*m, Tag<std::vector<T>>());
        if (!lay) {
            r.Check(StripAssemblyNames(Codec<std::vector<T>>::Name(r.schema())) == m->name &&
                    m->memberNames.size() == 3);
            TypeRef items = Stripped(Codec<T>::ArrayMember(r.schema()));
            std::vector<int16_t> l(3, -1);
            bool seen[3] = {false, false, false};
            for (size_t i = 0; i < 3; ++i) {
                const std::string& n = m->memberNames[i];
                int k = n == "_items" ? 0 : n == "_size" ? 1 : n == "_version" ? 2 : -1;
                r.Check(k >= 0 && !seen[k]);
                seen[k] = true;
                if (k == 0)
                    r.Check(SameType(m->types[i], items));
                else
                    r.Check(m->types[i].type == BinaryType::Primitive && m->prims[i] == PrimitiveType::Int32);
                l[i] = static_cast<int16_t>(k);
            }
            auto& kept = r.NewLayout(*m, Tag<std::vector<T>>());
            kept = std::move(l);
            lay = &kept;
        }
        int32_t size = 0, itemsId = 0;
        bool itemsNull = false;
        for (int16_t k : *lay) {
            if (k == 0) {
                uint8_t rec = r.SkipLibraries(r.U8());
                if (rec == 10) {
                    itemsNull = true;
                } else {
                    r.Check(rec == 9);
                    itemsId = r.I32();
                }
            } else if (k == 1) {
                size = r.I32();
            } else {
                r.I32();
            }
        }
        r.Check(size >= 0);
        if (itemsNull) {
            r.Check(size == 0);
            out.clear();
            return;
        }
        Entry& a = r.At(itemsId);
        r.Check(a.state == Entry::None);
        r.Wait(a, &out, &Items, size);
        a.owner = e.owner;
    }
    static void Read(Reader& r, uint8_t rec, std::vector<T>& out) {
        r.Check(rec == 9);
        Entry& e = r.At(r.I32());
        r.Check(e.state == Entry::None);
        r.Wait(e, &out, &Arrive);
    }
    static void NullElement(Reader& r, std::vector<T>&) { r.Stop(); }
};

/// The comparer of a key type: one object for every map with that key type.
template <class K>
void ComparerArrives(Reader& r, Entry&, uint8_t, const Meta* m) {
    r.Check(m != nullptr && m->memberNames.empty() &&
            m->name == StripAssemblyNames(ComparerName<K>(r.schema())));
}

template <class K, class V>
struct Direct<engine::Dic<K, V>> {
    using D = engine::Dic<K, V>;
    using C = Codec<D>;
    struct PairsTag {};
    struct PairTag {};
    struct Fill : Reader::Later {
        D* out = nullptr;
        std::vector<std::pair<K, V>> items;
        void Run(Reader& r) override {
            for (auto& [k, v] : items) r.Check(out->Add(k, std::move(v)));
        }
    };
    static TypeRef Want(const Schema& s) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, StripAssemblyNames(C::PairName(s)), {}};
    }
    static void Pairs(Reader& r, Entry& e, uint8_t rec, const Meta* m) {
        r.Check(m == nullptr);
        Reader::ArrayHead a = r.Array(rec, &Want, Tag<PairsTag>());
        r.Check(!a.primitive);
        r.SpendElements(a.length);
        auto fill = std::make_unique<Fill>();
        fill->out = static_cast<D*>(e.target);
        fill->items.resize(static_cast<size_t>(a.length));
        for (auto& item : fill->items) {
            const Meta& pm = r.InlineHead(r.SkipLibraries(r.U8()));
            const std::vector<int16_t>* lay = r.LayoutFor(pm, Tag<PairTag>());
            if (!lay) {
                r.Check(pm.name == Want(r.schema()).name && pm.memberNames.size() == 2);
                TypeRef tk = Stripped(Codec<K>::Member(r.schema()));
                TypeRef tv = Stripped(Codec<V>::Member(r.schema()));
                std::vector<int16_t> l(2);
                for (size_t i = 0; i < 2; ++i) {
                    bool key = pm.memberNames[i] == "key";
                    r.Check(key || pm.memberNames[i] == "value");
                    r.Check(SameType(pm.types[i], key ? tk : tv));
                    l[i] = key ? 0 : 1;
                }
                r.Check(l[0] != l[1]);
                auto& kept = r.NewLayout(pm, Tag<PairTag>());
                kept = std::move(l);
                lay = &kept;
            }
            for (int16_t k : *lay) {
                if (k == 0)
                    ReadValue(r, item.first);
                else
                    ReadValue(r, item.second);
            }
        }
        r.later.push_back(std::move(fill));
    }
    static void Arrive(Reader& r, Entry& e, uint8_t, const Meta* m) {
        r.Check(m != nullptr);
        D& out = *static_cast<D*>(e.target);
        out.Clear();
        const std::vector<int16_t>* lay = r.LayoutFor(*m, Tag<D>());
        if (!lay) {
            r.Check(StripAssemblyNames(C::Name(r.schema())) == m->name && m->memberNames.size() <= 4);
            TypeRef comparer{BinaryType::SystemClass,
                             PrimitiveType::Int32,
                             StripAssemblyNames(ComparerName<K>(r.schema())),
                             {}};
            TypeRef pairs{BinaryType::SystemClass,
                          PrimitiveType::Int32,
                          StripAssemblyNames(C::PairName(r.schema()) + "[]"),
                          {}};
            std::vector<int16_t> l;
            bool seen[4] = {false, false, false, false};
            for (size_t i = 0; i < m->memberNames.size(); ++i) {
                const std::string& n = m->memberNames[i];
                int k = n == "Version"         ? 0
                        : n == "Comparer"      ? 1
                        : n == "HashSize"      ? 2
                        : n == "KeyValuePairs" ? 3
                                               : -1;
                r.Check(k >= 0 && !seen[k]);
                seen[k] = true;
                if (k == 1)
                    r.Check(SameType(m->types[i], comparer));
                else if (k == 3)
                    r.Check(SameType(m->types[i], pairs));
                else
                    r.Check(m->types[i].type == BinaryType::Primitive && m->prims[i] == PrimitiveType::Int32);
                l.push_back(static_cast<int16_t>(k));
            }
            auto& kept = r.NewLayout(*m, Tag<D>());
            kept = std::move(l);
            lay = &kept;
        }
        for (int16_t k : *lay) {
            if (k == 0 || k == 2) {
                r.I32();
                continue;
            }
            uint8_t rec = r.SkipLibraries(r.U8());
            if (rec == 10) continue;  // no comparer, or no entries
            r.Check(rec == 9);
            Entry& t = r.At(r.I32());
            if (k == 1) {
                // One comparer for every map of a key type: referenced again and again.
                if (t.state == Entry::None)
                    r.Wait(t, nullptr, &ComparerArrives<K>);
                else
                    r.Check((t.state == Entry::Pending || t.state == Entry::Made) &&
                            t.arrive == &ComparerArrives<K>);
            } else {
                r.Check(t.state == Entry::None);
                r.Wait(t, &out, &Pairs);
                t.owner = e.owner;
            }
        }
    }
    static void Read(Reader& r, uint8_t rec, D& out) {
        r.Check(rec == 9);
        Entry& e = r.At(r.I32());
        r.Check(e.state == Entry::None);
        r.Wait(e, &out, &Arrive);
    }
    static void NullElement(Reader& r, D&) { r.Stop(); }
};

// ---------------------------------------------------------------------------------------------
// The whole stream.

/// A root field: its member's name and type, and the copy it is read into.
struct RootSlot {
    std::string name;
    TypeRef type;
    void* at;
    void (*read)(Reader&, void*);
};
struct RootVisitor {
    const NameMap& names;
    const Schema& s;
    std::vector<RootSlot>& slots;
    std::vector<std::function<void()>>& commits;
    template <class F>
    void operator()(std::string_view name, F& f) {
        auto tmp = std::make_shared<F>();
        commits.push_back([&f, tmp]() mutable { f = std::move(*tmp); });
        slots.push_back({names ? names(name) : std::string(name), Stripped(Codec<F>::Member(s)), tmp.get(),
                         &ReadInto<F>});
    }
    template <class F, class D>
    void operator()(std::string_view name, F& f, const D&) {
        (*this)(name, f);
    }
};

/// Reads a stream written by WriteFields straight into the fields a visitor lists, deferred as
/// ReadFieldsDeferred does; nullopt when this path cannot tell the stream is one the graph path
/// reads the same (then read it by that path). `peekInt32`, when given, names a root member
/// whose value is put in `peeked`. `arriving`, when given, is the file `bytes` are still coming
/// into (whether it came whole is the caller's to ask).
template <class FieldsFn>
std::optional<FieldReadResult> ReadFieldsDeferred(std::string_view bytes, std::string_view className,
                                                  FieldsFn&& fields, const NameMap& names, const Schema& s,
                                                  std::string_view peekInt32 = {}, int32_t* peeked = nullptr,
                                                  ArrivingFile* arriving = nullptr) {
    try {
        Reader r(bytes, s, arriving);
        std::vector<std::function<void()>> commits;
        std::string full = StripAssemblyNames(s.classPrefix + std::string(className));
        r.Run([&](const Meta& m) {
            r.Check(m.name == full);
            std::vector<RootSlot> slots;
            RootVisitor v{names, s, slots, commits};
            fields(v);
            r.Check(slots.size() == m.memberNames.size());
            std::vector<uint8_t> used(slots.size(), 0);
            for (size_t i = 0; i < m.memberNames.size(); ++i) {
                size_t k = 0;
                while (k < slots.size() && slots[k].name != m.memberNames[i]) ++k;
                r.Check(k < slots.size() && !used[k] && SameType(m.types[i], slots[k].type));
                used[k] = 1;
                bool peek = peeked && m.memberNames[i] == peekInt32 && m.prims[i] == PrimitiveType::Int32;
                slots[k].read(r, slots[k].at);
                if (peek) std::memcpy(peeked, slots[k].at, sizeof(int32_t));
            }
        });
        r.Finished();
        FieldReadResult out;
        out.trailingBytes = bytes.size() - r.Offset();
        // The commits own the copies now.
        out.commits = std::move(commits);
        return out;
    } catch (const GiveUp&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return std::nullopt;
}

}  // namespace engine::nrbf::direct
