#pragma once
// The fast path for writing typed records: straight from the C++ values to MS-NRBF bytes, with
// no intermediate graph. It writes exactly the bytes that Encoder + Write give for the same
// values (same record order, ids and class declarations; a test holds the two together), in a
// fraction of the time and memory, which matters because the world is saved after every day.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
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

class StreamWriter;

/// The parts of one stream kept for the next stream of the same values (the saves of one world):
/// each part (a record's own members, a list's header or elements, a map's entries) with the
/// bytes it gave, the ids it took and gave out, and the state of the values it was made from. A
/// part whose values are as they were, met where the stream stands as it stood, is copied with its
/// ids renumbered instead of encoded again: the stream is byte for byte the one a full encoding
/// gives. Used by one thread at a time.
class StreamCache {
  public:
    using Task = void (*)(StreamWriter&, const void*, int32_t);
    /// Appends what a part's bytes depend on besides ids (see StreamWriter::Later).
    using Shape = void (*)(std::string& out, const void* data);

    size_t Parts() const { return parts_.size(); }
    /// Parts copied and parts encoded by the last stream.
    size_t Reused() const { return reused_; }
    size_t Encoded() const { return encoded_; }

  private:
    friend class StreamWriter;
    /// What a part did to the writer's state, in order; a copy does the same again.
    struct Event {
        enum Kind : uint8_t { New, NewValue, Shared, Object, Header, Later } kind;
        bool fresh = false;
        uint32_t ref = 0;  ///< Header: the id it declares for; Later: the id of the queued part
        size_t slot = 0;
        const void* ptr = nullptr;
        Task fn = nullptr;
        Shape shape = nullptr;
    };
    /// An id written in a part's bytes: its offset and which of the part's ids it is (0 its own,
    /// then one per event that yields an id, in order).
    struct Patch {
        uint32_t at;
        uint32_t id;
    };
    struct Part {
        Task fn = nullptr;
        const void* data = nullptr;
        bool valid = false;
        uint32_t stream = 0;  ///< the last stream that met it
        size_t position = 0;  ///< where in that stream's order
        std::string state, bytes;
        std::vector<Event> events;
        std::vector<Patch> patches;
    };
    struct KeyHash {
        size_t operator()(const std::pair<Task, const void*>& k) const {
            return std::hash<const void*>()(k.second) * 31 +
                   std::hash<const void*>()(reinterpret_cast<const void*>(k.first));
        }
    };
    std::unordered_map<std::pair<Task, const void*>, Part, KeyHash> parts_;
    std::vector<Part*> order_;  ///< the parts in the order the last stream met them
    uint32_t stream_ = 0;
    size_t reused_ = 0, encoded_ = 0;
};

/// The ids of the shared records met in a stream, by address (open addressing: a stream meets
/// thousands, and a node per record was a good part of the encoding's time).
class PointerIds {
  public:
    /// The id of `p`, and whether it is new (then it takes `next`).
    std::pair<int32_t, bool> Insert(const void* p, int32_t next) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        for (size_t i = Hash(p) & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.key == p) return {s.id, false};
            if (!s.key) {
                s = {p, next};
                ++count_;
                return {next, true};
            }
        }
    }
    /// Takes `p` out (a cached part's ids undone); the keys after it in its run move up, so that
    /// every other key is still found.
    void Erase(const void* p) {
        size_t i = Hash(p) & mask_;
        for (; slots_[i].key != p; i = (i + 1) & mask_)
            if (!slots_[i].key) return;
        slots_[i] = {};
        --count_;
        for (size_t j = (i + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
            size_t home = Hash(slots_[j].key) & mask_;
            // the key at j may move to the hole at i when its home is not in (i, j], cyclically
            bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            slots_[j] = {};
            i = j;
        }
    }
    /// Empties the table; its memory stays for the next stream.
    void Clear() {
        if (count_) std::fill(slots_.begin(), slots_.end(), Slot{});
        count_ = 0;
    }

  private:
    struct Slot {
        const void* key = nullptr;
        int32_t id = 0;
    };
    static size_t Hash(const void* p) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 24);
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.resize(std::max<size_t>(4096, old.size() * 2));
        mask_ = slots_.size() - 1;
        for (const Slot& s : old)
            if (s.key)
                for (size_t i = Hash(s.key) & mask_;; i = (i + 1) & mask_)
                    if (!slots_[i].key) {
                        slots_[i] = s;
                        break;
                    }
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

/// A part queued in a stream (StreamWriter::Later).
struct StreamPending {
    StreamCache::Task fn;
    const void* data;
    int32_t id;
    StreamCache::Shape shape;
};

/// A stream's tables, whose memory a writer hands on to the next stream of the same thread.
struct StreamTables {
    std::vector<StreamPending> queue;
    PointerIds shared;
};

class StreamWriter {
  public:
    /// `reserve`: the bytes expected, so that a large stream is not grown by doubling (each step
    /// holds the old and the new buffer at once).
    /// `buffer`: the bytes of an earlier stream, whose memory this one reuses (its pages are in
    /// place already: a save of megabytes then asks the system for none).
    /// `tables`: those of an earlier stream (TakeTables), for their memory.
    explicit StreamWriter(Schema s, size_t reserve = 1 << 16, std::string buffer = {},
                          StreamTables tables = {})
        : schema_(std::move(s)),
          out_(std::move(buffer)),
          queue_(std::move(tables.queue)),
          shared_(std::move(tables.shared)) {
        // only what the buffer lacks is added (and zeroed)
        out_.resize(std::max({reserve, out_.size(), size_t{64}}));
        at_ = out_.data();
        end_ = at_ + out_.size();
        queue_.clear();
        shared_.Clear();
    }
    /// The tables, emptied, for the next stream (after Run).
    StreamTables TakeTables() {
        queue_.clear();
        shared_.Clear();
        return {std::move(queue_), std::move(shared_)};
    }

    const Schema& schema() const { return schema_; }

    // ---- bytes: one buffer, grown ahead of need and cut to size at the end
    char* Room(size_t n) {
        if (static_cast<size_t>(end_ - at_) < n) [[unlikely]]
            Grow(n);
        char* p = at_;
        at_ += n;
        return p;
    }
    /// Bytes written so far.
    size_t Size() const { return static_cast<size_t>(at_ - out_.data()); }
    void U8(uint8_t v) { *Room(1) = static_cast<char>(v); }
    void Bytes(uint64_t bits, size_t n) {
        static_assert(std::endian::native == std::endian::little,
                      "the format is little-endian, as is every target");
        std::memcpy(Room(n), &bits, n);
    }
    /// The same for a size known when compiling (a plain store, no call).
    template <size_t N>
    void Fixed(uint64_t bits) {
        std::memcpy(Room(N), &bits, N);
    }
    /// A record kind and its id: the commonest pair of the stream.
    void KindId(uint8_t kind, int32_t id) {
        char* p = Room(5);
        p[0] = static_cast<char>(kind);
        std::memcpy(p + 1, &id, 4);
        if (rec_) Patch(Size() - 4, IdIndex(id));
    }
    void I32(int32_t v) { std::memcpy(Room(4), &v, 4); }
    // An empty run may come with no buffer at all (an empty text's data): memcpy must not see it.
    void Raw(const char* p, size_t n) {
        if (n) std::memcpy(Room(n), p, n);
    }
    void Zeros(size_t n) {
        if (n) std::memset(Room(n), 0, n);
    }
    /// A string's length as the format prefixes it (seven bits a byte, low first); its byte count.
    static size_t LengthPrefix(char (&len)[5], size_t size) {
        size_t k = 0;
        auto n = static_cast<uint32_t>(size);
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            len[k++] = static_cast<char>(b);
        } while (n);
        return k;
    }
    void Str(std::string_view s) {
        char len[5];
        size_t k = LengthPrefix(len, s.size());
        char* p = Room(k + s.size());
        std::memcpy(p, len, k);
        if (!s.empty()) std::memcpy(p + k, s.data(), s.size());
    }

    /// A string object (BinaryObjectString) with a new id, in one go.
    void ObjectString(std::string_view s) {
        int32_t id = NewId();
        char len[5];
        size_t k = LengthPrefix(len, s.size());
        char* p = Room(5 + k + s.size());
        p[0] = 6;
        std::memcpy(p + 1, &id, 4);
        std::memcpy(p + 5, len, k);
        if (!s.empty()) std::memcpy(p + 5 + k, s.data(), s.size());
        if (rec_) [[unlikely]]
            Patch(static_cast<size_t>(p + 1 - out_.data()), IdIndex(id));
    }
    /// A value of a class (an enumeration) with one Int32 member whose class is declared already,
    /// in one go; false (nothing written) when it is not declared yet, or a part is being recorded.
    bool DeclaredInt32Value(size_t slot, int32_t value) {
        if (rec_ || slot >= slots_.size() || !slots_[slot] || !slots_[slot]->meta) return false;
        int32_t id = -(nextId_++);
        char* p = Room(13);
        p[0] = 1;  // ClassWithId
        std::memcpy(p + 1, &id, 4);
        std::memcpy(p + 5, &slots_[slot]->meta, 4);
        std::memcpy(p + 9, &value, 4);
        return true;
    }

    int32_t LibraryId() const { return libraryId_; }

    // ---- ids and work
    int32_t NewId() {
        if (rec_) Note({StreamCache::Event::New}, nextId_);
        return nextId_++;
    }
    int32_t NewValueId() {
        if (rec_) Note({StreamCache::Event::NewValue}, -nextId_);
        return -(nextId_++);
    }
    using Task = StreamCache::Task;
    using Shape = StreamCache::Shape;
    /// Queues the body of a part. With a `shape`, the part may be copied from the cache when its
    /// shape (the state of the values its bytes are made from, besides ids) is as it was.
    void Later(Task fn, const void* data, int32_t id, Shape shape = nullptr) {
        if (rec_) {
            StreamCache::Event e{StreamCache::Event::Later};
            e.ref = IdIndex(id);
            e.ptr = data;
            e.fn = fn;
            e.shape = shape;
            rec_->events.push_back(e);
        }
        queue_.push_back({fn, data, id, shape});
    }
    /// The id of a shared record, and whether it is new (then the caller queues its body).
    std::pair<int32_t, bool> SharedId(const void* p) {
        auto [id, fresh] = shared_.Insert(p, nextId_);
        if (fresh) ++nextId_;
        if (rec_) [[unlikely]] {
            StreamCache::Event e{StreamCache::Event::Shared};
            e.fresh = fresh;
            e.ptr = p;
            Note(e, id);
        }
        return {id, fresh};
    }
    /// The id of the one object of a slot (a key type's comparer), and whether it is new.
    std::pair<int32_t, bool> SlotId(size_t slot) {
        int32_t& id = Slot(slot).object;
        bool fresh = id == 0;
        if (fresh) id = nextId_++;
        if (rec_) {
            StreamCache::Event e{StreamCache::Event::Object};
            e.fresh = fresh;
            e.slot = slot;
            Note(e, id);
        }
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
        uint32_t metaIndex = 0;
        if (rec_) {
            StreamCache::Event e{StreamCache::Event::Header};
            e.fresh = first == 0;
            e.slot = slot;
            e.ref = IdIndex(id);
            metaIndex = Note(e, first == 0 ? id : first, true);
        }
        if (first != 0) {
            char* p = Room(9);
            p[0] = 1;  // ClassWithId
            std::memcpy(p + 1, &id, 4);
            std::memcpy(p + 5, &first, 4);
            if (rec_) {
                Patch(Size() - 8, IdIndex(id));
                Patch(Size() - 4, metaIndex);
            }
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
        if (cache_) {
            ++cache_->stream_;
            cache_->reused_ = cache_->encoded_ = 0;
            order_.reserve(cache_->order_.size());
        }
        for (size_t i = 0; i < queue_.size(); ++i) {
            // the parts' values lie apart in the heap: they are asked for a few parts ahead
            if (i + kAhead < queue_.size()) {
                const char* next = static_cast<const char*>(queue_[i + kAhead].data);
                if (next)
                    for (int line = 0; line < 4; ++line) __builtin_prefetch(next + 64 * line);
            }
            StreamPending p = queue_[i];
            if (cache_ && p.shape)
                Cached(p);
            else
                p.fn(*this, p.data, p.id);
        }
        if (cache_) Keep();
        U8(11);
        out_.resize(Size());
        at_ = end_ = nullptr;
        return std::move(out_);
    }

    /// Parts are kept in `cache` for the next stream, and taken from it where they are as they were.
    void UseCache(StreamCache* cache) { cache_ = cache; }

  private:
    /// What the part being encoded does, for the cache.
    struct Recording {
        std::vector<StreamCache::Event> events;
        std::vector<StreamCache::Patch> patches;
        std::vector<int32_t> ids;  ///< the part's ids: its own, then one per event that yields one
        std::vector<bool> metas;   ///< which of them are a class's first-record id (never searched)
        size_t start = 0;
    };
    uint32_t Note(const StreamCache::Event& e, int32_t id, bool meta = false) {
        rec_->events.push_back(e);
        rec_->ids.push_back(id);
        rec_->metas.push_back(meta);
        return static_cast<uint32_t>(rec_->ids.size() - 1);
    }
    /// Which of the part's ids `id` is: the latest one of that value (ids are unique in a stream).
    uint32_t IdIndex(int32_t id) const {
        for (size_t i = rec_->ids.size(); i-- > 0;)
            if (rec_->ids[i] == id && !rec_->metas[i]) return static_cast<uint32_t>(i);
        throw std::logic_error("stream writer: an id written that the part neither has nor took");
    }
    void Patch(size_t at, uint32_t id) {
        rec_->patches.push_back({static_cast<uint32_t>(at - rec_->start), id});
    }

    /// A part through the cache: copied when its shape and the writer's state are as they were,
    /// else encoded and kept.
    void Cached(const StreamPending& p) {
        StreamCache& c = *cache_;
        StreamCache::Part* part = nullptr;
        if (cursor_ < c.order_.size() && c.order_[cursor_]->fn == p.fn && c.order_[cursor_]->data == p.data) {
            part = c.order_[cursor_];
        } else {
            part = &c.parts_[{p.fn, p.data}];
            if (!part->fn) {
                part->fn = p.fn;
                part->data = p.data;
            } else if (part->stream + 1 == c.stream_) {
                cursor_ = part->position;
            }
        }
        if (part->stream == c.stream_) part->valid = false;  // met twice in one stream: keep none
        part->stream = c.stream_;
        order_.push_back(part);
        ++cursor_;
        shape_.clear();
        p.shape(shape_, p.data);
        if (part->valid && part->state == shape_ && Copy(*part, p.id)) {
            ++c.reused_;
            return;
        }
        Recording r;
        r.ids.push_back(p.id);
        r.metas.push_back(false);
        r.start = Size();
        rec_ = &r;
        p.fn(*this, p.data, p.id);
        rec_ = nullptr;
        part->bytes.assign(out_.data() + r.start, Size() - r.start);
        part->events = std::move(r.events);
        part->patches = std::move(r.patches);
        part->state.swap(shape_);
        part->valid = true;
        ++c.encoded_;
    }

    static constexpr size_t kAhead = 6;
    [[gnu::noinline]] void Grow(size_t n) {
        size_t used = Size();
        out_.resize(std::max(out_.size() * 2, used + n));
        at_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }

    /// Does again what the part did, with the ids of this stream; false (and nothing changed)
    /// when the writer's state differs from the one the part met (a shared record or a class
    /// written first elsewhere).
    bool Copy(const StreamCache::Part& part, int32_t own) {
        using E = StreamCache::Event;
        int32_t idStart = nextId_;
        size_t queued = queue_.size();
        ids_.clear();
        ids_.push_back(own);
        undoShared_.clear();
        undoSlots_.clear();
        auto undo = [&] {
            nextId_ = idStart;
            queue_.resize(queued);
            for (size_t i = undoShared_.size(); i-- > 0;) shared_.Erase(undoShared_[i]);
            for (auto [slot, meta] : undoSlots_) (meta ? Slot(slot).meta : Slot(slot).object) = 0;
            return false;
        };
        for (const E& e : part.events) {
            switch (e.kind) {
                case E::New:
                    ids_.push_back(nextId_++);
                    break;
                case E::NewValue:
                    ids_.push_back(-(nextId_++));
                    break;
                case E::Shared: {
                    auto [id, fresh] = shared_.Insert(e.ptr, nextId_);
                    if (fresh != e.fresh) {
                        if (fresh) shared_.Erase(e.ptr);
                        return undo();
                    }
                    if (fresh) {
                        ++nextId_;
                        undoShared_.push_back(e.ptr);
                    }
                    ids_.push_back(id);
                    break;
                }
                case E::Object: {
                    int32_t& id = Slot(e.slot).object;
                    if ((id == 0) != e.fresh) return undo();
                    if (e.fresh) {
                        id = nextId_++;
                        undoSlots_.push_back({e.slot, false});
                    }
                    ids_.push_back(id);
                    break;
                }
                case E::Header: {
                    int32_t& first = Slot(e.slot).meta;
                    if ((first == 0) != e.fresh) return undo();
                    if (e.fresh) {
                        first = ids_[e.ref];
                        undoSlots_.push_back({e.slot, true});
                    }
                    ids_.push_back(first);
                    break;
                }
                case E::Later:
                    queue_.push_back({e.fn, e.ptr, ids_[e.ref], e.shape});
                    break;
            }
        }
        char* out = Room(part.bytes.size());
        if (!part.bytes.empty()) std::memcpy(out, part.bytes.data(), part.bytes.size());
        for (const StreamCache::Patch& q : part.patches) std::memcpy(out + q.at, &ids_[q.id], 4);
        return true;
    }

    /// The order this stream met its parts in, for the next; parts it did not meet go when they
    /// have become many.
    void Keep() {
        StreamCache& c = *cache_;
        for (size_t i = 0; i < order_.size(); ++i) order_[i]->position = i;
        c.order_.swap(order_);
        if (c.parts_.size() > c.order_.size() + c.order_.size() / 2 + 64) {
            for (auto it = c.parts_.begin(); it != c.parts_.end();)
                it = it->second.stream == c.stream_ ? std::next(it) : c.parts_.erase(it);
        }
    }
    struct SlotData {
        int32_t meta = 0;    ///< id of the class's first record; 0 while none is written
        int32_t object = 0;  ///< id of the slot's one object (a comparer); 0 while none
        bool named = false, typed = false;
        std::string name;
        TypeRef type;
    };
    SlotData& Slot(size_t slot) {
        if (slot >= slots_.size()) slots_.resize(std::max(slot + 1, streamTypeCount.load()));
        std::unique_ptr<SlotData>& d = slots_[slot];
        if (!d) d = std::make_unique<SlotData>();
        return *d;
    }
    Schema schema_;
    std::string out_;
    char* at_ = nullptr;   ///< where the next byte goes, in out_
    char* end_ = nullptr;  ///< the end of out_
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
    std::vector<StreamPending> queue_;
    PointerIds shared_;
    std::vector<std::unique_ptr<SlotData>> slots_;  ///< each apart: the names handed out stay put
    StreamCache* cache_ = nullptr;
    Recording* rec_ = nullptr;
    size_t cursor_ = 0;  ///< where in the cache's order of the last stream this one stands
    std::vector<StreamCache::Part*> order_;
    std::string shape_;
    std::vector<int32_t> ids_;
    std::vector<const void*> undoShared_;
    std::vector<std::pair<size_t, bool>> undoSlots_;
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

/// PrimitiveSize for the primitives the records hold, when compiling.
constexpr size_t FixedSize(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        default:
            return 8;
    }
}

template <class T>
struct StreamPrimitive {
    static void Put(StreamWriter& w, const T& v) { w.Fixed<FixedSize(Codec<T>::kPrim)>(Codec<T>::Bits(v)); }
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
    static void Put(StreamWriter& w, const engine::LocalDateTime& v) { w.Fixed<8>(ToDateTime(v).raw); }
};

template <>
struct StreamCodec<std::string> {
    static void Put(StreamWriter& w, const std::string& v) { w.ObjectString(v); }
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
        if (w.DeclaredInt32Value(SlotOf<T>(), static_cast<int32_t>(v))) return;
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

// ---- shapes: what a part's bytes are made from besides ids (StreamCache)

inline void ShapeBytes(std::string& out, const void* p, size_t n) {
    out.append(static_cast<const char*>(p), n);
}

/// The shape of one value as a part holds it: texts by their contents; numbers, enumerations and
/// references to shared records as they lie in memory; lists, maps and records held by value by
/// their address (they are parts of their own).
template <class F>
void ValueShape(std::string& out, const F& v) {
    if constexpr (std::is_same_v<F, std::string> || std::is_same_v<F, engine::Text>) {
        size_t n = v.size();
        ShapeBytes(out, &n, sizeof n);
        out.append(v);
        if constexpr (std::is_same_v<F, engine::Text>) out.push_back(v.IsNull() ? 1 : 0);
    } else if constexpr (std::is_trivially_copyable_v<F> || requires { v.get(); }) {
        ShapeBytes(out, &v, sizeof v);
    } else {
        const void* at = &v;
        ShapeBytes(out, &at, sizeof at);
    }
}

/// A record's own members: the record as it lies in memory (its numbers, enumerations, the
/// addresses of its lists and records), and the contents of its texts, which lie elsewhere.
struct TextShapeVisitor {
    std::string& out;
    template <class F, class... D>
    void operator()(std::string_view, const F& f, const D&...) {
        if constexpr (std::is_same_v<F, std::string> || std::is_same_v<F, engine::Text>) ValueShape(out, f);
    }
};

/// Members the stream holds as they lie in memory: little-endian numbers of their own size.
template <class F>
inline constexpr bool kAsInMemory = std::is_same_v<F, int32_t> || std::is_same_v<F, int64_t> ||
                                    std::is_same_v<F, float> || std::is_same_v<F, double>;

/// How a record type's members are written, found once from the first record met: members held
/// as they lie in memory and side by side both in the record and in the member order go in one
/// copy (a skill's fifty numbers are one), every other member through its codec.
struct StreamPlan {
    struct Step {
        uint32_t at, size;
        void (*put)(StreamWriter&, const char* member);  ///< null: `size` bytes as they lie
    };
    std::vector<Step> steps;
    bool usable = true;  ///< false when a member lies outside the record (then the visitor writes)
};
template <class T>
const StreamPlan& StreamPlanOf(T& sample) {
    static const StreamPlan plan = [&] {
        StreamPlan p;
        const char* base = reinterpret_cast<const char*>(&sample);
        auto add = [&](std::string_view, const auto& f, const auto&...) {
            using F = std::remove_cvref_t<decltype(f)>;
            const char* at = reinterpret_cast<const char*>(&f);
            if (at < base || at + sizeof(F) > base + sizeof(T)) {
                p.usable = false;
                return;
            }
            auto off = static_cast<uint32_t>(at - base);
            if constexpr (kAsInMemory<F>) {
                StreamPlan::Step* last = p.steps.empty() ? nullptr : &p.steps.back();
                if (last && !last->put && last->at + last->size == off)
                    last->size += sizeof(F);
                else
                    p.steps.push_back({off, static_cast<uint32_t>(sizeof(F)), nullptr});
            } else {
                p.steps.push_back({off, 0, [](StreamWriter& w, const char* m) {
                                       StreamCodec<F>::Put(w, *reinterpret_cast<const F*>(m));
                                   }});
            }
        };
        sample.Fields(add);
        return p;
    }();
    return plan;
}

template <SaveRecord T>
struct StreamRecordBody {
    static void Shape(std::string& out, const void* p) {
        ShapeBytes(out, p, sizeof(T));
        TextShapeVisitor v{out};
        const_cast<T*>(static_cast<const T*>(p))->Fields(v);
    }
    static void Body(StreamWriter& w, const void* p, int32_t id) {
        T& r = const_cast<T&>(*static_cast<const T*>(p));
        w.ClassHeader(
            SlotOf<T>(), id, false, [&] { return Codec<T>::Name(w.schema()); },
            [&] { return MembersOf(w.schema(), [&](auto& v) { r.Fields(v); }); });
        const StreamPlan& plan = StreamPlanOf(r);
        if (!plan.usable) {
            StreamFieldVisitor fv{w};
            r.Fields(fv);
            return;
        }
        const char* base = reinterpret_cast<const char*>(&r);
        for (const StreamPlan::Step& s : plan.steps) {
            if (s.put)
                s.put(w, base + s.at);
            else
                std::memcpy(w.Room(s.size), base + s.at, s.size);
        }
    }
};

/// A reference to an object whose body comes later in the stream.
inline void PutLater(StreamWriter& w, StreamWriter::Task body, const void* p, StreamWriter::Shape shape) {
    int32_t id = w.NewId();
    w.KindId(9, id);  // MemberReference
    w.Later(body, p, id, shape);
}

template <SaveRecord T>
struct StreamCodec<T> {
    static void Put(StreamWriter& w, const T& v) {
        PutLater(w, &StreamRecordBody<T>::Body, &v, &StreamRecordBody<T>::Shape);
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
        w.KindId(9, id);
        if (fresh) w.Later(&StreamRecordBody<T>::Body, v.get(), id, &StreamRecordBody<T>::Shape);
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
    static void SizeShape(std::string& out, const void* p) {
        size_t n = static_cast<const std::vector<T>*>(p)->size();
        ShapeBytes(out, &n, sizeof n);
    }
    static void ItemsShape(std::string& out, const void* p) {
        const auto& v = *static_cast<const std::vector<T>*>(p);
        SizeShape(out, p);
        if constexpr (!std::is_same_v<T, bool> &&
                      (std::is_trivially_copyable_v<T> || requires { v[0].get(); }))
            ShapeBytes(out, v.data(), v.size() * sizeof(T));
        else
            for (const T& x : v) ValueShape(out, x);
    }
    static void Items(StreamWriter& w, const void* p, int32_t id) {
        const auto& v = *static_cast<const std::vector<T>*>(p);
        int32_t cap = ListCapacity(v.size());
        if constexpr (PrimitiveCodecType<T>) {
            w.KindId(15, id);  // ArraySinglePrimitive
            w.I32(cap);
            w.U8(static_cast<uint8_t>(Codec<T>::kPrim));
            constexpr size_t size = FixedSize(Codec<T>::kPrim);
            if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float>) {
                // stored as they are in memory (little-endian, as every target)
                w.Raw(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
            } else {
                for (const T& x : v) w.Fixed<size>(Codec<T>::Bits(x));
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
        PutLater(w, &Items, p, &ItemsShape);
        w.I32(static_cast<int32_t>(v.size()));
        w.I32(static_cast<int32_t>(v.size()));
    }
    static void Put(StreamWriter& w, const std::vector<T>& v) { PutLater(w, &Body, &v, &SizeShape); }
};

template <class K>
struct ComparerOf {};

template <class K, class V>
struct StreamCodec<engine::Dic<K, V>> {
    using D = engine::Dic<K, V>;
    struct Unused {};
    struct Pair {};
    struct PairNameTag {};
    static void CountShape(std::string& out, const void* p) {
        int32_t n = static_cast<const D*>(p)->Count();
        ShapeBytes(out, &n, sizeof n);
    }
    static void PairsShape(std::string& out, const void* p) {
        CountShape(out, p);
        for (auto& kv : *static_cast<const D*>(p)) {
            ValueShape(out, kv.first);
            ValueShape(out, kv.second);
        }
    }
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
        PutLater(w, &Pairs, p, &PairsShape);
    }
    static void Put(StreamWriter& w, const D& v) { PutLater(w, &Body, &v, &CountShape); }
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
                         size_t reserve = 1 << 16, StreamCache* cache = nullptr) {
    StreamWriter w(s, reserve);
    w.UseCache(cache);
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
