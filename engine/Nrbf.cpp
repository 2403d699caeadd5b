/*
 * Writes object graphs to the .NET binary serialisation format and reads them back. A Graph owns
 * its objects through an arena, whose blocks come from one process-wide cache and return there
 * when the arena goes. Writer numbers the objects and walks them breadth first from the root.
 * Reader takes the records in stream order, files each object under its id and fills in forward
 * references once the stream has ended. The same Reader, compiled in its Check mode, runs the
 * parse without making objects.
 */
#include "engine/Nrbf.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace engine::nrbf {

namespace {

// RecordTypeEnum of the format.
enum Record : uint8_t {
    // These values are the bytes that open each record in the stream, so they cannot be
    // renumbered. Writer emits them and Reader dispatches on them.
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

// BinaryArrayTypeEnum values this implementation reads (one dimension; offsets are read and
// ignored, since nothing of ours has a lower bound other than 0).
enum ArrayShape : uint8_t {
    // The reader refuses kRectangular and anything above kJaggedOffset; the writer emits kSingle
    // alone.
    kSingle = 0,
    kJagged = 1,
    kRectangular = 2,
    kSingleOffset = 3,
    kJaggedOffset = 4
};

}  // namespace

// Width of a primitive in the stream. 0 means the type is not supported here: both Reader::Prim
// and Writer::TypeExtra turn it into an error, and later code divides by the width on the strength
// of that check.
size_t PrimitiveSize(PrimitiveType p) {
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
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

DateTime DateTime::NowLocal() {
    using namespace std::chrono;
    // One clock reading serves both the whole seconds and the fraction, so the two cannot fall on
    // different sides of a second.
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r fills the caller's own struct, so threads asking at once do not share a buffer.
    localtime_r(&t, &local);
    // Ticks from 0001-01-01 to 1970-01-01, plus local seconds (UTC shifted by the zone offset).
    constexpr int64_t kEpochTicks = 621355968000000000LL;
    // With a zone one hour ahead of UTC this adds 3600, which makes the ticks below count local
    // wall time.
    int64_t localSeconds = static_cast<int64_t>(t) + local.tm_gmtoff;
    // A tick is 100 ns, ten to the microsecond: a quarter of a second is 250000 microseconds and
    // gives 2500000 ticks.
    int64_t subTicks = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000 * 10;
    return Make(kEpochTicks + localSeconds * 10000000LL + subTicks, 2);
}

// The bit pattern is kept, not a converted number: 1.0f is stored as 0x3F800000. Copying with
// memcpy avoids reading a float through an integer pointer, which the language does not allow.
Value Value::Single(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return Prim(PrimitiveType::Single, b);
}
Value Value::Double(double v) {
    uint64_t b;
    std::memcpy(&b, &v, 8);
    return Prim(PrimitiveType::Double, b);
}
float Value::AsSingle() const {
    // A Single fills the low 32 bits; the cast drops the upper half before the pattern is copied
    // back.
    uint32_t b = static_cast<uint32_t>(bits);
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}
double Value::AsDouble() const {
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// Linear search in declaration order. The first of two equal names wins, and -1 means there is
// none.
int ClassInfo::IndexOf(std::string_view member) const {
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name == member) return static_cast<int>(i);
    return -1;
}

// Null both for an object that is not of a class and for a name the class lacks. The pointer leads
// into the object's own values, so it must not be used after the graph is gone.
const Value* Object::Member(std::string_view name) const {
    if (kind != Kind::Class || !cls) return nullptr;
    int i = cls->IndexOf(name);
    return i < 0 ? nullptr : &values[static_cast<size_t>(i)];
}

// The caller keeps i within 0 and length - 1. The bytes are copied because raw has no particular
// alignment; an Int16 stored as 34 12 gives the bits 0x1234, with the upper bytes left at zero.
Value Object::PrimitiveAt(int32_t i) const {
    PrimitiveType prim = element().prim;
    size_t size = PrimitiveSize(prim);
    uint64_t bits = 0;
    std::memcpy(&bits, raw.data() + static_cast<size_t>(i) * size, size);  // little-endian host
    return Value::Prim(prim, bits);
}

namespace {

// Memory blocks kept from graph to graph. Reading a big save fills tens of megabytes; taking them
// fresh from the system on every load, page by page, cost more than the reading itself, so the
// blocks of a graph that is gone serve the next one (up to a fixed total). Sizes are powers of
// two from 1 MiB.
class BlockCache {
  public:
    // The alignment of each block handed out. GraphArena refuses requests above it, and operator
    // delete has to be given the same value as operator new was.
    static constexpr size_t kAlign = 64;
    // 128 MiB over all kept blocks together.
    static constexpr size_t kKeepAtMost = size_t{128} << 20;

    static BlockCache& Get() {
        static BlockCache* cache = new BlockCache;  // never destroyed: graphs may outlive statics
        return *cache;
    }

    // Takes a kept block of exactly this size, the most recently returned first, or a new one from
    // the heap. The contents are whatever the last user left, so callers must construct in it
    // before reading.
    void* Take(size_t size) {
        {
            std::lock_guard<std::mutex> lock(m_);
            for (size_t i = kept_.size(); i > 0; --i) {
                if (kept_[i - 1].size == size) {
                    void* p = kept_[i - 1].p;
                    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i - 1));
                    keptBytes_ -= size;
                    return p;
                }
            }
        }
        // Reached with the lock released, so a slow allocation does not hold up other threads.
        return ::operator new(size, std::align_val_t(kAlign));
    }

    // size must be the one the block was taken with, because Take matches on it. A block that does
    // not fit under the limit is deleted instead.
    void Give(void* p, size_t size) {
        {
            std::lock_guard<std::mutex> lock(m_);
            // With 127 MiB kept, a 1 MiB block still goes in and brings the total to the limit;
            // the next one is deleted.
            if (keptBytes_ + size <= kKeepAtMost) {
                // Growing the list can itself run out of memory. That must not escape, as
                // ~GraphArena calls this, so the block is then deleted like one over the limit.
                try {
                    kept_.push_back({p, size});
                    keptBytes_ += size;
                    return;
                } catch (const std::bad_alloc&) {
                }
            }
        }
        ::operator delete(p, std::align_val_t(kAlign));
    }

    /// Hands every kept block back to the system.
    void Clear() {
        // The list is swapped out under the lock and freed after it, so other threads can take and
        // give blocks in the meantime.
        std::vector<Block> kept;
        {
            std::lock_guard<std::mutex> lock(m_);
            kept.swap(kept_);
            keptBytes_ = 0;
        }
        for (const Block& b : kept) ::operator delete(b.p, std::align_val_t(kAlign));
    }

  private:
    struct Block {
        void* p;
        size_t size;
    };
    // Guards kept_ and keptBytes_, which graphs on different threads share.
    std::mutex m_;
    std::vector<Block> kept_;
    // The sum of the sizes in kept_; it has to change together with the list, or the limit drifts.
    size_t keptBytes_ = 0;
};

}  // namespace

// A bump allocator over 1 MiB blocks; what it hands out goes back only with the arena as a whole,
// except large pieces (the element storage of big arrays, a reader's growing tables), which go
// back to the cache as soon as they are freed.
class GraphArena final : public std::pmr::memory_resource {
  public:
    static constexpr size_t kBlock = size_t{1} << 20;
    // 256 KiB. A request of exactly this size still comes from the current block; one byte more
    // gets a block of its own.
    static constexpr size_t kLarge = kBlock / 4;

    GraphArena() = default;
    GraphArena(const GraphArena&) = delete;
    GraphArena& operator=(const GraphArena&) = delete;
    // Everything goes back at once and no destructor of an object inside runs, so whatever lives
    // here must own nothing outside the arena.
    ~GraphArena() override {
        for (char* b : blocks_) BlockCache::Get().Give(b, kBlock);
        for (auto& l : large_) BlockCache::Get().Give(l.p, l.size);
    }

  private:
    // Small requests are cut from the current block, and a new block is begun when one does not
    // fit. What was left of the old block stays unused until the arena goes.
    void* do_allocate(size_t bytes, size_t align) override {
        if (align > BlockCache::kAlign) throw std::bad_alloc();  // nothing here asks for more
        if (bytes > kLarge) {
            // Rounding up makes sizes recur, so that the cache can match them: 300 KiB takes 1
            // MiB, and 1.5 MiB takes 2 MiB.
            size_t size = std::bit_ceil(std::max(bytes, kBlock));
            // Room for the entry is made before the block is taken. Otherwise a failing push_back
            // would lose the block, as nothing would record it yet.
            large_.reserve(large_.size() + 1);
            void* p = BlockCache::Get().Take(size);
            large_.push_back({p, size});
            return p;
        }
        if (void* p = Bump(bytes, align)) return p;
        // Same order as for large pieces: the list grows first, so the push_back after Take cannot
        // throw.
        blocks_.reserve(blocks_.size() + 1);
        char* b = static_cast<char*>(BlockCache::Get().Take(kBlock));
        blocks_.push_back(b);
        cur_ = b;
        end_ = b + kBlock;
        return Bump(bytes, align);
    }

    // Cuts bytes from the current block, or returns null when there is no block or too little
    // left. The start is rounded up to the alignment: 0x1003 with alignment 8 becomes 0x1008.
    void* Bump(size_t bytes, size_t align) {
        if (!cur_) return nullptr;
        uintptr_t at = (reinterpret_cast<uintptr_t>(cur_) + align - 1) & ~(uintptr_t{align} - 1);
        if (at + bytes > reinterpret_cast<uintptr_t>(end_)) return nullptr;
        cur_ = reinterpret_cast<char*>(at + bytes);
        return reinterpret_cast<void*>(at);
    }

    // bytes decides between small and large just as in do_allocate, so it must be the size that
    // was asked for. Large pieces are searched from the newest, which suits tables that grow and
    // drop their last storage.
    void do_deallocate(void* p, size_t bytes, size_t) override {
        if (bytes <= kLarge) return;  // goes with the arena
        for (size_t i = large_.size(); i > 0; --i) {
            if (large_[i - 1].p == p) {
                BlockCache::Get().Give(p, large_[i - 1].size);
                large_.erase(large_.begin() + static_cast<std::ptrdiff_t>(i - 1));
                return;
            }
        }
    }

    // Two arenas are never interchangeable, because each frees its own blocks. A pmr container
    // therefore takes over storage by pointer only from one in the same arena.
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    struct Large {
        void* p;
        size_t size;
    };
    // The free rest of the newest block, from cur_ up to end_; both are null until the first small
    // request.
    char* cur_ = nullptr;
    char* end_ = nullptr;
    std::vector<char*> blocks_;
    std::vector<Large> large_;
};

Graph::Graph() : arena_(std::make_unique<GraphArena>()) {}

// Gives other code an arena that draws on the same block cache as the graphs.
std::unique_ptr<std::pmr::memory_resource> NewArena() { return std::make_unique<GraphArena>(); }

// Frees the cached blocks alone. Blocks that a living graph or arena holds are not in the cache
// and stay as they are.
void ReleaseKeptBlocks() { BlockCache::Get().Clear(); }

Graph::~Graph() { Destroy(); }

Graph::Graph(Graph&& other) noexcept { TakeFrom(other); }

Graph& Graph::operator=(Graph&& other) noexcept {
    // Without this test a self-assignment would empty the graph before taking from it.
    if (this != &other) {
        Destroy();
        TakeFrom(other);
    }
    return *this;
}

// Takes everything `other` owns and leaves it empty (it may be filled again: a new arena comes
// with its next object).
void Graph::TakeFrom(Graph& other) noexcept {
    // Objects live in the arena and not in the Graph, so handing over the arena pointer leaves
    // root and every other Object pointer valid.
    root = other.root;
    arena_ = std::move(other.arena_);
    objects_ = std::move(other.objects_);
    classes_ = std::move(other.classes_);
    kept_ = std::move(other.kept_);
    types_ = std::move(other.types_);
    typeIndex_ = std::move(other.typeIndex_);
    lastKept_ = other.lastKept_;
    items_ = other.items_;
    other.root = nullptr;
    // A moved-from container may still hold something, so each is cleared by hand.
    other.objects_.chunks_.clear();
    // The count must go back to 0 with the chunks: Add opens a chunk only at a multiple of kChunk
    // and would otherwise index into an empty list.
    other.objects_.size_ = 0;
    other.classes_.clear();
    other.kept_.clear();
    other.types_.clear();
    other.typeIndex_.clear();
    other.lastKept_ = nullptr;
    other.items_ = 0;
}

// Empties the lists but leaves arena_ in place. The memory itself goes when TakeFrom replaces the
// arena or when the graph's members are destroyed.
void Graph::Destroy() {
    // Objects hold nothing outside the arena (their texts and element types are the graph's), so
    // their memory goes with it and no destructor runs.
    objects_.chunks_.clear();
    objects_.size_ = 0;
    classes_.clear();
    kept_.clear();
    types_.clear();
    typeIndex_.clear();
    lastKept_ = nullptr;
    items_ = 0;
    root = nullptr;
}

namespace {
const TypeRef kObjectElement{};
}  // namespace

// An object without an element type answers with a shared default, so callers need no null test.
const TypeRef& Object::element() const { return elementType ? *elementType : kObjectElement; }

// Keeps one copy of each distinct type and returns the same pointer for equal ones, so a thousand
// arrays of one element type share a single TypeRef.
const TypeRef* Graph::KeepType(TypeRef type) {
    std::string key;
    key.reserve(type.name.size() + type.library.size() + 3);
    key.push_back(static_cast<char>(type.type));
    key.push_back(static_cast<char>(type.prim));
    // The zero byte marks where the name ends; without it, name "ab" with library "c" and name "a"
    // with library "bc" would give one key.
    key.append(type.name).push_back('\0');
    key.append(type.library);
    auto [it, fresh] = typeIndex_.try_emplace(std::move(key), nullptr);
    if (fresh) {
        types_.reserve(types_.size() + 1);
        // Each type has its own allocation, so pointers handed out earlier survive the growth of
        // types_.
        types_.push_back(std::make_unique<TypeRef>(std::move(type)));
        it->second = types_.back().get();
    }
    return it->second;
}

std::pmr::memory_resource* Graph::Arena() {
    // A moved-from graph gets a fresh arena when used again.
    if (!arena_) arena_ = std::make_unique<GraphArena>();
    return arena_.get();
}

// Makes an empty object at the end of the graph. Object pointers sit in fixed chunks that are
// never copied, so growth costs no reallocation of what is there, and the index stored in the
// object lets Writer find its slot without a map.
Object* Graph::Add() {
    std::pmr::memory_resource* arena = Arena();
    size_t i = objects_.size_;
    // The first object of each chunk allocates it: index 0 the first one, index kChunk the second.
    if (i % ObjectList::kChunk == 0) {
        void* mem = arena->allocate(sizeof(Object*) * ObjectList::kChunk, alignof(Object*));
        objects_.chunks_.push_back(static_cast<Object**>(mem));
    }
    // Each object right before the values it is about to get: a decode reads them together.
    Object* o = new (arena->allocate(sizeof(Object), alignof(Object))) Object(arena);
    objects_.chunks_[i / ObjectList::kChunk][i % ObjectList::kChunk] = o;
    o->index = static_cast<uint32_t>(i);
    // The count rises last, so a failed allocation above does not leave it covering a slot without
    // an object.
    objects_.size_ = i + 1;
    return o;
}

// Makes the graph a co-owner of the class, since objects hold it by plain pointer. A class already
// known is not stored again.
const ClassInfo* Graph::Keep(std::shared_ptr<const ClassInfo> cls) {
    const ClassInfo* p = cls.get();
    // Objects of one class often come in a row; comparing with the last one spares the set lookup
    // for those.
    if (p != lastKept_ && kept_.insert(p).second) classes_.push_back(std::move(cls));
    return lastKept_ = p;
}

Object* Graph::NewClass(std::shared_ptr<const ClassInfo> cls, bool valueType) {
    return NewClass(Keep(std::move(cls)), valueType);
}

// kept must come from Keep on this graph, as nothing else here holds the class alive.
Object* Graph::NewClass(const ClassInfo* kept, bool valueType) {
    Object* o = Add();
    o->kind = Object::Kind::Class;
    o->valueType = valueType;
    // One value per member, in the member order of the class. Both Member and Writer::ClassRecord
    // rely on the two running in parallel.
    o->values.resize(kept->members.size());
    o->cls = kept;
    // Counts the object and its values: a class with 3 members adds 4.
    items_ += kept->members.size() + 1;
    return o;
}

// The text is copied into the arena, so the caller's buffer may go afterwards. Empty text takes no
// memory and leaves raw empty.
Object* Graph::NewString(std::string_view text) {
    Object* o = Add();
    o->kind = Object::Kind::String;
    if (!text.empty()) {
        char* p = static_cast<char*>(Arena()->allocate(text.size(), 1));
        std::memcpy(p, text.data(), text.size());
        o->raw = std::string_view(p, text.size());
    }
    items_ += 1;
    return o;
}

Object* Graph::NewObjectArray(TypeRef element, int32_t length) {
    return NewObjectArray(KeepType(std::move(element)), length);
}

// length must not be negative, because the cast would turn it into a huge size; the reader checks
// it beforehand.
Object* Graph::NewObjectArray(const TypeRef* kept, int32_t length) {
    Object* o = Add();
    o->kind = Object::Kind::Array;
    o->elementType = kept;
    o->length = length;
    o->values.resize(static_cast<size_t>(length));
    items_ += static_cast<size_t>(length) + 1;
    return o;
}

// Elements stay as packed bytes in raw, without a Value for each, which is why PrimitiveAt decodes
// on demand. raw should hold length times the element width; Writer::ArrayRecord refuses an array
// where it does not.
Object* Graph::NewPrimitiveArray(PrimitiveType prim, int32_t length, std::string_view raw) {
    Object* o = Add();
    o->kind = Object::Kind::Array;
    o->elementType = KeepType({BinaryType::Primitive, prim, {}, {}});
    o->length = length;
    if (!raw.empty()) {
        // Alignment 1 is enough, since the elements are read back with memcpy.
        char* p = static_cast<char*>(Arena()->allocate(raw.size(), 1));
        std::memcpy(p, raw.data(), raw.size());
        // a flag is 0 or 1, whatever byte the stream held
        if (prim == PrimitiveType::Boolean)
            for (size_t i = 0; i < raw.size(); ++i) p[i] = p[i] ? 1 : 0;
        o->raw = std::string_view(p, raw.size());
    }
    items_ += static_cast<size_t>(length) + 1;
    return o;
}

// ---------------------------------------------------------------------------------------------
// Writer

namespace {

// Serialises one graph, once: Run moves the output away at the end. Ids and states are kept beside
// the graph, in tables by object index, so the graph stays const.
class Writer {
  public:
    explicit Writer(const Graph& g) : g_(g), ids_(g.ObjectCount(), 0), state_(g.ObjectCount(), 0) {}

    std::string Run() {
        if (!g_.root) throw std::logic_error("nrbf: graph has no root");
        if (g_.root->valueType || g_.root->kind == Object::Kind::String)
            throw std::logic_error("nrbf: root must be a reference object");
        // The root asks first and nextId_ starts at 1, so the root has id 1.
        int32_t rootId = IdOf(g_.root);
        // The header is 17 bytes: the record kind, the root id, a header id of -1, and the format
        // version 1.0 as two integers.
        U8(kHeader);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        // Every library up front: readers need a library before the first record naming it.
        std::unordered_set<const ClassInfo*> classes;
        // Remembers the class handled last, so that a run of objects of one class skips the set.
        const ClassInfo* last = nullptr;
        for (const Object& o : g_.Objects()) {
            if (o.kind == Object::Kind::Class) {
                if (o.cls == last || !classes.insert(o.cls).second) continue;
                last = o.cls;
                Library(o.cls->library);
                // Member types can name libraries of their own. They have to be written here too,
                // because TypeExtra looks their ids up later and expects to find them.
                for (auto& m : o.cls->members)
                    if (m.type.type == BinaryType::Class) Library(m.type.library);
            } else if (o.kind == Object::Kind::Array && o.element().type == BinaryType::Class) {
                Library(o.element().library);
            }
        }
        // A rough guess that spares early reallocations; the output may grow past it.
        out_.reserve(g_.ObjectCount() * 16);
        queue_.push_back(g_.root);
        Mark(g_.root, kQueued);
        // Referenced objects wait in a queue and are not written by recursion, so a linked list of
        // a million nodes does not deepen the call stack. Only inline values nest.
        while (!queue_.empty()) {
            const Object* o = queue_.front();
            queue_.pop_front();
            TopLevel(o);
        }
        U8(kMessageEnd);
        return std::move(out_);
    }

  private:
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    // Goes through uint32_t so that a negative number keeps its two's complement pattern: -1 is
    // written as FF FF FF FF.
    void I32(int32_t v) { Bytes(static_cast<uint32_t>(v), 4); }
    // Writes the low n bytes, lowest first, whatever the byte order of the host: 0x0102 with n = 4
    // becomes 02 01 00 00. n is at most 8, the size of the buffer.
    void Bytes(uint64_t bits, size_t n) {
        char buf[8];
        for (size_t i = 0; i < n; ++i) buf[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
        out_.append(buf, n);
    }
    void Str(std::string_view s) {
        // Lengths are signed 32-bit values in this format, and the reader refuses longer ones as
        // well.
        if (s.size() > 0x7FFFFFFF) throw std::logic_error("nrbf: string too long");
        AppendPrefixedString(out_, s);
    }

    // Queued means a record of the object's own is promised; written means its record has been
    // begun. The two are bits, as an object from the queue carries both in the end.
    static constexpr uint8_t kQueued = 1, kWritten = 2;
    // Comparing the address as well as the index catches an object of another graph whose index
    // happens to be in range here.
    uint32_t Slot(const Object* o) const {
        if (o->index >= ids_.size() || &g_.Objects()[o->index] != o)
            throw std::logic_error("nrbf: reference to an object of another graph");
        return o->index;
    }
    bool Has(const Object* o, uint8_t flag) const { return state_[Slot(o)] & flag; }
    void Mark(const Object* o, uint8_t flag) { state_[Slot(o)] |= flag; }

    // Gives out a number at the first request, whether that comes from a reference or from the
    // record itself, and the same one from then on.
    int32_t IdOf(const Object* o) {
        int32_t& id = ids_[Slot(o)];
        if (id == 0) {
            // Inline value types get negative ids, as the .NET serialiser gives them.
            id = o->valueType ? -(nextId_++) : nextId_++;
        }
        return id;
    }

    void Library(const std::string& name) {
        if (name.empty() || libs_.count(name)) return;
        // Libraries draw on the same counter as objects: with the root at 1, the first library
        // gets 2, and an inline value after it -3.
        int32_t id = nextId_++;
        libs_.emplace(name, id);
        U8(kBinaryLibrary);
        I32(id);
        Str(name);
    }

    void TypeTag(const TypeRef& t) { U8(static_cast<uint8_t>(t.type)); }
    // Writes what a type needs beyond its tag: the primitive's code, a class name, or a class name
    // and library id. The other kinds are complete with the tag alone. Reader::TypeExtra reads the
    // same layout.
    void TypeExtra(const TypeRef& t) {
        switch (t.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (PrimitiveSize(t.prim) == 0) throw std::logic_error("nrbf: unsupported primitive type");
                U8(static_cast<uint8_t>(t.prim));
                break;
            case BinaryType::SystemClass:
                Str(t.name);
                break;
            case BinaryType::Class:
                Str(t.name);
                I32(libs_.at(t.library));
                break;
            default:
                break;
        }
    }

    void TopLevel(const Object* o) {
        switch (o->kind) {
            case Object::Kind::Class:
                ClassRecord(o);
                break;
            case Object::Kind::String:
                U8(kBinaryObjectString);
                I32(IdOf(o));
                Str(o->raw);
                Mark(o, kWritten);
                break;
            case Object::Kind::Array:
                ArrayRecord(o);
                break;
        }
    }

    // The first object of a class carries the full declaration; each later one writes
    // kClassWithId, its own id and the id of that first object, nine bytes before its values.
    void ClassRecord(const Object* o) {
        const ClassInfo& c = *o->cls;
        if (o->values.size() != c.members.size()) throw std::logic_error("nrbf: member count mismatch");
        int32_t id = IdOf(o);
        // Marked before the members are written, so an inline value that reaches itself is caught
        // as referenced twice and does not recurse forever.
        Mark(o, kWritten);
        auto meta = metadata_.find(&c);
        if (meta != metadata_.end()) {
            U8(kClassWithId);
            I32(id);
            I32(meta->second);
        } else {
            // Classes are told apart by address, so two equal ClassInfo objects would each write a
            // declaration.
            metadata_.emplace(&c, id);
            U8(c.library.empty() ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
            I32(id);
            Str(c.name);
            I32(static_cast<int32_t>(c.members.size()));
            for (auto& m : c.members) Str(m.name);
            // All tags come first and all extras after them; merging the loops would change the
            // layout.
            for (auto& m : c.members) TypeTag(m.type);
            for (auto& m : c.members) TypeExtra(m.type);
            if (!c.library.empty()) I32(libs_.at(c.library));
        }
        for (size_t i = 0; i < c.members.size(); ++i) MemberValue(c.members[i].type, o->values[i]);
    }

    // A primitive member is written as bare bytes, since the declaration already gives its type. A
    // value of another type would shift everything after it, hence the check.
    void MemberValue(const TypeRef& t, const Value& v) {
        if (t.type == BinaryType::Primitive) {
            if (!v.Is(t.prim)) throw std::logic_error("nrbf: member value does not fit its primitive type");
            Bytes(v.bits, PrimitiveSize(t.prim));
            return;
        }
        AnyValue(v);
    }

    // A value in a position that holds a record: null, a boxed primitive or an object.
    void AnyValue(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Null:
                U8(kObjectNull);
                return;
            case Value::Kind::Primitive:
                if (PrimitiveSize(v.prim) == 0) throw std::logic_error("nrbf: unsupported primitive type");
                // In a position not declared primitive the value has to bring its type along: an
                // Int32 takes six bytes here against four in a typed member.
                U8(kMemberPrimitiveTyped);
                U8(static_cast<uint8_t>(v.prim));
                Bytes(v.bits, PrimitiveSize(v.prim));
                return;
            case Value::Kind::Ref:
                break;
        }
        const Object* o = v.ref;
        if (o->valueType) {
            if (o->kind != Object::Kind::Class)
                throw std::logic_error("nrbf: only class objects can be inline");
            // An inline value stands in the place that holds it and cannot be pointed to, so a
            // second holder cannot be expressed.
            if (Has(o, kWritten)) throw std::logic_error("nrbf: an inline value is referenced twice");
            ClassRecord(o);
            return;
        }
        // A string is written out where it is first met; each later use is a five-byte reference
        // to it.
        if (o->kind == Object::Kind::String && !Has(o, kWritten)) {
            U8(kBinaryObjectString);
            I32(IdOf(o));
            Str(o->raw);
            Mark(o, kWritten);
            return;
        }
        // The reference can precede the record of its object, which follows once the queue gets
        // there. The reader resolves it at the end.
        U8(kMemberReference);
        I32(IdOf(o));
        // Queued at most once, however many references there are; a cycle ends here.
        if (!Has(o, kQueued | kWritten)) {
            Mark(o, kQueued);
            queue_.push_back(o);
        }
    }

    void ArrayRecord(const Object* o) {
        int32_t id = IdOf(o);
        Mark(o, kWritten);
        const TypeRef& e = o->element();
        // Packed elements go out in one append, as raw already holds them in stream order.
        if (e.type == BinaryType::Primitive) {
            size_t size = PrimitiveSize(e.prim);
            if (size == 0 || o->raw.size() != size * static_cast<size_t>(o->length))
                throw std::logic_error("nrbf: primitive array size mismatch");
            U8(kArraySinglePrimitive);
            I32(id);
            I32(o->length);
            U8(static_cast<uint8_t>(e.prim));
            out_.append(o->raw);
            return;
        }
        if (o->values.size() != static_cast<size_t>(o->length))
            throw std::logic_error("nrbf: array size mismatch");
        // Arrays of strings and of plain objects have short records of their own. Any other
        // element type needs the general one, which spells out shape, rank 1 and element type.
        if (e.type == BinaryType::String) {
            U8(kArraySingleString);
            I32(id);
            I32(o->length);
        } else if (e.type == BinaryType::Object) {
            U8(kArraySingleObject);
            I32(id);
            I32(o->length);
        } else {
            U8(kBinaryArray);
            I32(id);
            U8(kSingle);
            I32(1);
            I32(o->length);
            TypeTag(e);
            TypeExtra(e);
        }
        // Runs of nulls are compressed as the .NET serialiser does: one null alone, up to 255
        // in a short run record, more in a long one.
        size_t i = 0;
        // For the values a, null, null, null, b this writes a, then the bytes 13 and 3, then b. A
        // run of 300 takes five bytes: 14 and a 32-bit count.
        while (i < o->values.size()) {
            if (!o->values[i].IsNull()) {
                AnyValue(o->values[i++]);
                continue;
            }
            size_t run = 0;
            while (i + run < o->values.size() && o->values[i + run].IsNull()) ++run;
            if (run == 1) {
                U8(kObjectNull);
            } else if (run < 256) {
                U8(kObjectNullMultiple256);
                U8(static_cast<uint8_t>(run));
            } else {
                U8(kObjectNullMultiple);
                I32(static_cast<int32_t>(run));
            }
            i += run;
        }
    }

    const Graph& g_;
    std::string out_;
    // Shared by objects and libraries. It starts at 1 because 0 stands for no number in ids_.
    int32_t nextId_ = 1;
    std::vector<int32_t> ids_;    ///< by object index; 0 = not numbered yet
    std::vector<uint8_t> state_;  ///< by object index: queued, written
    std::unordered_map<std::string, int32_t> libs_;
    // For each class declared so far, the id of the object whose record carried the declaration.
    std::unordered_map<const ClassInfo*, int32_t> metadata_;
    std::deque<const Object*> queue_;
};

}  // namespace

// A graph that cannot be written throws std::logic_error, whereas Read and Check report a bad
// stream in their result.
std::string Write(const Graph& graph) { return Writer(graph).Run(); }

// ---------------------------------------------------------------------------------------------
// Reader

namespace {

// Thrown by Fail to leave any depth of parsing at once, and turned into an error text by
// RunReader.
struct ParseError {
    std::string what;
};

// Object ids by number. The serialiser numbers objects densely from 1 (value types from -1), so
// ids up to a bound tied to the file size sit in flat tables, grown as ids come; anything else
// in a map. H is what an id stands for: a pointer, or anything that is false when empty.
template <class H>
class IdTable {
  public:
    // For a file of 4000 bytes the limit is 1016. An id of two thousand million then goes to the
    // map, where it costs one entry and not a table of that size. Both tables allocate from the
    // arena passed in.
    IdTable(size_t fileSize, std::pmr::memory_resource* arena)
        : limit_(fileSize / 4 + 16), pos_(arena), neg_(arena) {}
    // Gives an empty H for an unknown id. INT32_MIN is kept out of the negative table because it
    // cannot be negated in 32 bits.
    H Find(int32_t id) const {
        if (id > 0) {
            if (static_cast<size_t>(id) < pos_.size()) return pos_[static_cast<size_t>(id)];
            // Insert puts ids below the limit in the table, so one beyond its present end has not
            // been seen and the map need not be asked.
            if (static_cast<size_t>(id) < limit_) return H{};
        } else if (id < 0 && id != INT32_MIN) {
            if (static_cast<size_t>(-id) < neg_.size()) return neg_[static_cast<size_t>(-id)];
            if (static_cast<size_t>(-id) < limit_) return H{};
        }
        if (other_.empty()) return H{};
        auto it = other_.find(id);
        return it == other_.end() ? H{} : it->second;
    }
    // False when the id is taken already; the first owner then stays.
    bool Insert(int32_t id, H o) {
        if (id > 0 && static_cast<size_t>(id) < limit_) return Put(pos_, static_cast<size_t>(id), o);
        if (id < 0 && id != INT32_MIN && static_cast<size_t>(-id) < limit_)
            return Put(neg_, static_cast<size_t>(-id), o);
        return other_.emplace(id, o).second;
    }

  private:
    bool Put(std::pmr::vector<H>& table, size_t i, H o) {
        // Grows to at least twice the size plus 64, capped at the limit: id 1 makes a table of 64
        // entries, and id 64 then makes one of 192.
        if (i >= table.size()) table.resize(std::min(limit_, std::max(i + 1, 2 * table.size() + 64)), H{});
        // An entry that tests as true is in use, which is why H has to be false when empty.
        if (table[i]) return false;
        table[i] = o;
        return true;
    }
    size_t limit_;
    std::pmr::vector<H> pos_, neg_;
    std::unordered_map<int32_t, H> other_;
};

// A class as read, with what reading each of its objects needs at hand: per member, the
// primitive type of a primitive member, or Null for a member that holds a record.
struct ClassMeta {
    const ClassInfo* cls = nullptr;
    // In member order. ClassRecord loops over this flat list and does not touch the member
    // descriptions again.
    std::vector<PrimitiveType> prims;
};

// What a check of a stream keeps of an object: all that a reference to it and the root are
// checked against. One shape stands for every object of its kind; an id's entry is a byte.
struct Shape {
    Object::Kind kind;
    bool valueType;
};
// By ShapeRef's code; the first stands for no object and is never looked at.
constexpr Shape kShapes[] = {
    {Object::Kind::Class, false}, {Object::Kind::Class, false},  {Object::Kind::Class, true},
    {Object::Kind::Array, false}, {Object::Kind::String, false},
};
// Takes the place of an Object pointer in Check. It tests as false when empty and offers kind and
// valueType through the arrow, so the parsing code is written once for both modes. The codes index
// kShapes and must keep its order.
struct ShapeRef {
    enum : uint8_t { kNone, kClass, kInline, kArray, kString };
    uint8_t code = kNone;
    explicit operator bool() const { return code != kNone; }
    const Shape* operator->() const { return &kShapes[code]; }
};

// Build makes the graph; Check runs the same parse and the same checks, and makes no object, so
// that a stream can be checked whole in memory that does not grow with it.
enum class Mode { Build, Check };

// Parses one stream, once: construct, Run, then fetch the result. The tables live in the arena of
// g_, so g_ has to be declared before them to be built first and destroyed last.
template <Mode M>
class Reader {
    static constexpr bool kBuild = M == Mode::Build;
    using Handle = std::conditional_t<kBuild, Object*, ShapeRef>;

  public:
    Reader(std::string_view bytes, const ReadOptions& opt, std::string_view rootMember = {})
        : p_(reinterpret_cast<const uint8_t*>(bytes.data())),
          begin_(p_),
          end_(p_ + bytes.size()),
          opt_(opt),
          wanted_(rootMember),
          // Arrays of references may hold long runs of nulls in a few bytes; their total length is
          // what bounds the memory of a hostile file.
          elementBudget_(2 * bytes.size() + 65536),
          // The reader's tables go in the graph's arena, which is reused from read to read.
          objects_(bytes.size(), g_.Arena()),
          metadata_(bytes.size(), g_.Arena()),
          fixups_(g_.Arena()) {}

    /// Parses the whole stream; throws ParseError at the first fault.
    void Run() {
        // Reads the header, then record after record up to the end mark. Bytes behind the mark are
        // not looked at; Offset tells where they begin.
        if (U8() != kHeader) Fail("stream does not start with a serialisation header");
        rootId_ = I32();
        I32();  // header id
        int32_t major = I32(), minor = I32();
        if (major != 1 || minor != 0) Fail("unsupported format version");
        for (;;) {
            uint8_t rec = U8();
            if (rec == kMessageEnd) break;
            TopLevel(rec);
        }
        // Forward references are legal: resolve them now that every object has been read.
        for (auto& f : fixups_) {
            // An id still unknown here belongs to no object in the stream. Check holds only the id
            // but fails on the same faults.
            Handle target = objects_.Find(f.id);
            if (!target) Fail("reference to object " + std::to_string(f.id) + " that does not exist");
            if (target->valueType) Fail("reference to an inline value");
            if constexpr (kBuild) f.owner->values[f.index] = Value::Of(target);
        }
        // Looked up at the end, so the root's record may stand anywhere in the stream.
        Handle root = objects_.Find(rootId_);
        if (!root) Fail("root object missing");
        if (root->kind != Object::Kind::Class || root->valueType) Fail("root is not a class object");
        if constexpr (kBuild) g_.root = root;
    }

    /// The graph read (Build, after Run).
    Graph TakeGraph() { return std::move(g_); }
    /// The root's member asked for, when it has one (Check, after Run).
    const std::optional<Value>& RootMember() const { return rootMember_; }

    size_t Offset() const { return static_cast<size_t>(p_ - begin_); }

  private:
    [[noreturn]] void Fail(const std::string& why) { throw ParseError{why}; }

    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    // Compares with what is left and does not add n to the pointer, so a huge n cannot run past
    // the address range.
    void Need(size_t n) {
        if (Left() < n) Fail("unexpected end of stream");
    }
    uint8_t U8() {
        Need(1);
        return *p_++;
    }
    // Reads n bytes, lowest first, the counterpart of Writer::Bytes. n is at most 8.
    uint64_t Bytes(size_t n) {
        Need(n);
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(p_[i]) << (8 * i);
        p_ += n;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Bytes(4))); }
    // Reads a count and, given a minimum size per item, refuses one the rest of the file could not
    // hold, before anything is allocated for it. With 100 bytes left and one byte each, 101 fails.
    // Dividing avoids an overflowing product.
    int32_t Count(const char* what, size_t minBytesEach) {
        int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what);
        if (minBytesEach && static_cast<size_t>(n) > Left() / minBytesEach)
            Fail(std::string(what) + " exceeds the file");
        return n;
    }
    std::string Str() { return std::string(StrView()); }
    /// A length-prefixed string as it stands in the file.
    std::string_view StrView() {
        // Seven bits per byte, lowest first, with the top bit meaning that another byte follows:
        // AC 02 is 0x2C plus 2 times 128, which makes 300.
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            // A fifth byte at shift 28 is the last one accepted; a further shift would leave the
            // 32 bits of len.
            if (shift > 28) Fail("bad string length");
            uint8_t b = U8();
            len |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (len > 0x7FFFFFFF) Fail("bad string length");
        Need(len);
        // The view leads into the input and copies nothing, so it holds only as long as the input
        // does.
        std::string_view s(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        return s;
    }

    PrimitiveType Prim() {
        auto p = static_cast<PrimitiveType>(U8());
        // After this check the width is not 0, which the division in ArrayRecord depends on.
        if (PrimitiveSize(p) == 0) Fail("unsupported primitive type " + std::to_string(static_cast<int>(p)));
        return p;
    }
    uint64_t PrimBits(PrimitiveType p) {
        uint64_t bits = Bytes(PrimitiveSize(p));
        // Any byte other than 0 becomes 1, as in Graph::NewPrimitiveArray, so equal flags have
        // equal bits.
        if (p == PrimitiveType::Boolean) bits = bits ? 1 : 0;
        return bits;
    }

    // Files an object under its id. Doing so before its contents are read lets those contents
    // refer back to it.
    void Register(Handle o, int32_t id) {
        if (id == 0) Fail("object id 0");
        if (!objects_.Insert(id, o)) Fail("duplicate object id " + std::to_string(id));
        if constexpr (kBuild) o->id = id;
    }

    // Where a value read goes: its place in the object, or (Check) one scratch value, which holds
    // the last value read.
    Value& Slot(Handle owner, size_t index) {
        if constexpr (kBuild)
            return owner->values[index];
        else
            return scratch_;
    }
    static Value RefTo(Handle o) {
        if constexpr (kBuild)
            return Value::Of(o);
        else
            return Value{Value::Kind::Ref, PrimitiveType::Null, 0, nullptr};
    }
    // This and the next three functions are where the modes part: Build makes the object in the
    // graph, Check returns a one-byte code and allocates nothing.
    Handle NewString(std::string_view text) {
        if constexpr (kBuild)
            return g_.NewString(text);
        else
            return {ShapeRef::kString};
    }
    Handle NewClass(const ClassInfo* cls, bool inlined) {
        if constexpr (kBuild)
            return g_.NewClass(cls, inlined);
        else
            return {inlined ? ShapeRef::kInline : ShapeRef::kClass};
    }
    Handle NewObjectArray(const TypeRef* elem, int32_t length) {
        if constexpr (kBuild)
            return g_.NewObjectArray(elem, length);
        else
            return {ShapeRef::kArray};
    }
    Handle NewPrimitiveArray(PrimitiveType prim, int32_t length, std::string_view raw) {
        if constexpr (kBuild)
            return g_.NewPrimitiveArray(prim, length, raw);
        else
            return {ShapeRef::kArray};
    }

    // A library has to be read before a record names it, which is why the writer puts libraries
    // first.
    std::string LibraryName(int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) Fail("unknown library id " + std::to_string(id));
        return it->second;
    }

    void CheckClass(const std::string& name, const std::string& library) {
        // Without a filter every class is accepted.
        if (!opt_.allowClass) return;
        // Every list of records names its element class again: ask once per name.
        allowKey_.assign(name);
        allowKey_.push_back('\0');
        allowKey_.append(library);
        auto it = allowed_.find(allowKey_);
        // The answer holds for the rest of this read, so the filter is asked once for each pair of
        // name and library.
        if (it == allowed_.end()) it = allowed_.emplace(allowKey_, opt_.allowClass(name, library)).first;
        if (!it->second) Fail("class not allowed: " + name);
    }

    // Reads what follows a type tag. An unknown tag has to stop the parse, since the length of its
    // extra data, and so the place of the next field, would be unknown.
    TypeRef TypeExtra(BinaryType t) {
        TypeRef r;
        r.type = t;
        switch (t) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                r.prim = Prim();
                break;
            case BinaryType::SystemClass:
                r.name = Str();
                break;
            case BinaryType::Class:
                r.name = Str();
                r.library = LibraryName(I32());
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                Fail("unknown member type " + std::to_string(static_cast<int>(t)));
        }
        return r;
    }

    void TopLevel(uint8_t rec) {
        switch (rec) {
            case kBinaryLibrary: {
                int32_t id = I32();
                std::string name = Str();
                if (!libraries_.emplace(id, std::move(name)).second) Fail("duplicate library id");
                return;
            }
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                // An object with a record of its own can be referenced, hence not inlined, and
                // nesting starts at 0.
                ClassRecord(rec, 0, false);
                return;
            case kBinaryObjectString: {
                int32_t id = I32();
                Register(NewString(StrView()), id);
                return;
            }
            case kBinaryArray:
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString:
                ArrayRecord(rec);
                return;
            default:
                Fail("unexpected record kind " + std::to_string(rec) + " at top level");
        }
    }

    // Reads a class object together with its members. Inline members come back here through
    // ElementValue, one level deeper each time.
    Handle ClassRecord(uint8_t rec, int depth, bool inlined) {
        // Each level uses call stack, so the depth is bounded by the options and not by the file.
        if (depth > opt_.maxDepth) Fail("records nested too deeply");
        int32_t id = I32();
        const ClassMeta* meta;
        if (rec == kClassWithId) {
            // Names an earlier object whose record carried the declaration, as written by
            // Writer::ClassRecord.
            int32_t metaId = I32();
            meta = metadata_.Find(metaId);
            if (!meta) Fail("class metadata " + std::to_string(metaId) + " not seen before");
        } else {
            auto info = std::make_shared<ClassInfo>();
            info->name = Str();
            // Each name takes at least its length byte, so the count cannot exceed the bytes left.
            int32_t n = Count("member count", 1);
            info->members.resize(static_cast<size_t>(n));
            for (auto& m : info->members) m.name = Str();
            bool typed = rec == kSystemClassWithMembersAndTypes || rec == kClassWithMembersAndTypes;
            if (typed) {
                std::vector<uint8_t> tags(static_cast<size_t>(n));
                // The tags of all members come before the first extra, so they have to be held
                // until the second loop.
                for (auto& t : tags) t = U8();
                for (size_t i = 0; i < tags.size(); ++i) {
                    TypeRef& t = info->members[i].type;
                    t = TypeExtra(static_cast<BinaryType>(tags[i]));
                    // Member types are resolved by name too, like the classes of objects.
                    if (t.type == BinaryType::SystemClass || t.type == BinaryType::Class)
                        CheckClass(t.name, t.library);
                }
            }
            bool system = rec == kSystemClassWithMembers || rec == kSystemClassWithMembersAndTypes;
            // The library id is the last field of the declaration. System classes have none, and
            // their library name stays empty.
            if (!system) info->library = LibraryName(I32());
            CheckClass(info->name, info->library);
            // metas_ is a deque, so the address stored in metadata_ stays valid while more classes
            // are added.
            ClassMeta& m = metas_.emplace_back();
            m.prims.reserve(info->members.size());
            for (auto& member : info->members)
                m.prims.push_back(member.type.type == BinaryType::Primitive ? member.type.prim
                                                                            : PrimitiveType::Null);
            m.cls = g_.Keep(std::move(info));
            // Filed under the id of the object that carries it, for later kClassWithId records to
            // find.
            if (!metadata_.Insert(id, &m)) Fail("duplicate class id " + std::to_string(id));
            meta = &m;
        }
        // Made and registered before the members are read, so a member pointing back at its owner
        // resolves at once.
        Handle o = NewClass(meta->cls, inlined);
        Register(o, id);
        // A check keeps one member of the root: the root is the one object with its id.
        size_t wanted = SIZE_MAX;
        if constexpr (!kBuild)
            if (id == rootId_ && !wanted_.empty()) {
                int at = meta->cls->IndexOf(wanted_);
                if (at >= 0) wanted = static_cast<size_t>(at);
            }
        const PrimitiveType* prims = meta->prims.data();
        for (size_t i = 0, n = meta->prims.size(); i < n; ++i) {
            if (prims[i] != PrimitiveType::Null) {
                // Bare bytes without a record kind, as Writer::MemberValue leaves them.
                Slot(o, i) = Value::Prim(prims[i], PrimBits(prims[i]));
            } else {
                uint8_t r = U8();
                // A run stands for several elements and makes sense only in an array; a member is
                // exactly one value.
                if (r == kObjectNullMultiple || r == kObjectNullMultiple256)
                    Fail("null run in a class member");
                ElementValue(r, o, i, depth + 1);
            }
            if constexpr (!kBuild)
                if (i == wanted) rootMember_ = scratch_;
        }
        return o;
    }

    // One record in a member or element position; sets owner->values[index].
    void ElementValue(uint8_t rec, Handle owner, size_t index, int depth) {
        Value& slot = Slot(owner, index);
        switch (rec) {
            case kObjectNull:
                slot = Value::Null();
                return;
            case kMemberReference: {
                int32_t id = I32();
                // An object already met is linked at once; otherwise the place is noted and filled
                // at the end of Run.
                if (Handle target = objects_.Find(id)) {
                    if (target->valueType) Fail("reference to an inline value");
                    slot = RefTo(target);
                } else {
                    if constexpr (kBuild)
                        fixups_.push_back({owner, index, id});
                    else
                        fixups_.push_back({id});
                }
                return;
            }
            case kMemberPrimitiveTyped: {
                PrimitiveType p = Prim();
                slot = Value::Prim(p, PrimBits(p));
                return;
            }
            case kBinaryObjectString: {
                int32_t id = I32();
                Handle s = NewString(StrView());
                Register(s, id);
                Slot(owner, index) = RefTo(s);
                return;
            }
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes: {
                // A class record in a value position is read as an inline value, which later
                // references are not allowed to name.
                Handle inl = ClassRecord(rec, depth, true);
                Slot(owner, index) = RefTo(inl);
                return;
            }
            case kBinaryLibrary: {
                // A library may precede the record that first names it.
                int32_t id = I32();
                std::string name = Str();
                if (!libraries_.emplace(id, std::move(name)).second) Fail("duplicate library id");
                ElementValue(U8(), owner, index, depth);
                return;
            }
            default:
                Fail("unexpected record kind " + std::to_string(rec) + " as a value");
        }
    }

    /// The element type of an array record, kept by the graph. Every list names its element class
    /// again: a type met before is found by its bytes in the stream, without building it anew.
    const TypeRef* ElementType(BinaryType t) {
        // The key is the tag, then the primitive code or the four-byte library id, then the name.
        // The fixed widths in front make a separator unnecessary, and comparing ids spares looking
        // up the library name.
        typeKey_.assign(1, static_cast<char>(t));
        std::string_view name;
        int32_t libraryId = 0;
        switch (t) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                typeKey_.push_back(static_cast<char>(Prim()));
                break;
            case BinaryType::SystemClass:
                name = StrView();
                break;
            case BinaryType::Class:
                name = StrView();
                libraryId = I32();
                typeKey_.append(reinterpret_cast<const char*>(&libraryId), sizeof libraryId);
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                Fail("unknown member type " + std::to_string(static_cast<int>(t)));
        }
        typeKey_.append(name);
        if (auto it = elementTypes_.find(typeKey_); it != elementTypes_.end()) return it->second;
        TypeRef r;
        r.type = t;
        if (t == BinaryType::Primitive || t == BinaryType::PrimitiveArray)
            r.prim = static_cast<PrimitiveType>(typeKey_[1]);
        r.name = std::string(name);
        if (t == BinaryType::Class) r.library = LibraryName(libraryId);
        // Asked on the first meeting only; a type in elementTypes_ has passed already.
        if (t == BinaryType::SystemClass || t == BinaryType::Class) CheckClass(r.name, r.library);
        const TypeRef* kept = g_.KeepType(std::move(r));
        elementTypes_.emplace(typeKey_, kept);
        return kept;
    }

    void ArrayRecord(uint8_t rec) {
        int32_t id = I32();
        const TypeRef* elem;
        int32_t length = 0;
        if (rec == kBinaryArray) {
            uint8_t shape = U8();
            int32_t rank = I32();
            if (rank != 1 || shape == kRectangular || shape > kJaggedOffset)
                Fail("multi-dimensional arrays are not supported");
            // No minimum size per element here, because a short null run can stand for many
            // elements. The checks below bound the length.
            length = Count("array length", 0);
            // The lower bound is read to get past it and then dropped.
            if (shape == kSingleOffset || shape == kJaggedOffset) I32();
            uint8_t tag = U8();
            elem = ElementType(static_cast<BinaryType>(tag));
        } else {
            length = Count("array length", 0);
            if (rec == kArraySinglePrimitive) {
                elem = ElementType(BinaryType::Primitive);
            } else {
                elem = ElementType(rec == kArraySingleString ? BinaryType::String : BinaryType::Object);
            }
        }
        if (elem->type == BinaryType::Primitive) {
            size_t size = PrimitiveSize(elem->prim);
            // Packed elements have to be present in full. Dividing keeps a large length from
            // overflowing the product below.
            if (static_cast<size_t>(length) > Left() / size) Fail("array exceeds the file");
            std::string_view raw(reinterpret_cast<const char*>(p_), size * static_cast<size_t>(length));
            p_ += raw.size();
            Handle a = NewPrimitiveArray(elem->prim, length, raw);
            Register(a, id);
            return;
        }
        // The budget covers all such arrays of the stream together, so many medium ones cannot get
        // past it either. It is checked before the storage is taken.
        if (static_cast<size_t>(length) > elementBudget_) Fail("arrays exceed the size the file allows");
        elementBudget_ -= static_cast<size_t>(length);
        Handle a = NewObjectArray(elem, length);
        // Registered before its elements, so an element can refer to the array that holds it.
        Register(a, id);
        size_t i = 0;
        while (i < static_cast<size_t>(length)) {
            uint8_t r = U8();
            if (r == kObjectNullMultiple || r == kObjectNullMultiple256) {
                int32_t n = r == kObjectNullMultiple256 ? U8() : I32();
                // With length 5 and i at 2, a run of 3 just fits and 4 fails. Subtracting i avoids
                // an overflowing sum, and refusing 0 means each run moves forward.
                if (n <= 0 || static_cast<size_t>(n) > static_cast<size_t>(length) - i)
                    Fail("null run overruns its array");
                i += static_cast<size_t>(n);  // elements start out null
                continue;
            }
            // Depth starts afresh at 1: ElementValue accepts no array records, so an array is
            // never nested inside a value.
            ElementValue(r, a, i, 1);
            ++i;
        }
    }

    // Owner and index name the slot of the referring object that is still to be filled.
    struct Fill {
        Object* owner;
        size_t index;
        int32_t id;
    };
    struct Forward {
        int32_t id;
    };
    // A reference to an object not read yet: where to fill it in, or (Check) only its id.
    using Fixup = std::conditional_t<kBuild, Fill, Forward>;

    const uint8_t* p_;
    const uint8_t* begin_;
    const uint8_t* end_;
    // Held by reference, so the options must outlive the reader.
    const ReadOptions& opt_;
    std::string_view wanted_;  ///< Check: the root's member to keep
    int32_t rootId_ = 0;
    Value scratch_;
    std::optional<Value> rootMember_;
    // Elements still allowed in arrays of references: a file of 1000 bytes starts with 67536.
    size_t elementBudget_;
    Graph g_;  ///< Check: its arena for the tables, its class declarations
    IdTable<Handle> objects_;
    IdTable<const ClassMeta*> metadata_;
    std::deque<ClassMeta> metas_;
    std::string allowKey_;
    std::unordered_map<std::string, bool> allowed_;
    std::unordered_map<int32_t, std::string> libraries_;
    std::string typeKey_;
    // Pointers into g_, so they are of use only while this reader still has its graph.
    std::unordered_map<std::string, const TypeRef*> elementTypes_;
    std::pmr::vector<Fixup> fixups_;
};

}  // namespace

namespace {

// Runs a reader over the whole stream; false, with the fault in `error`, when it does not read.
template <Mode M>
bool RunReader(Reader<M>& reader, std::string& error) {
    // Turns the faults of a bad stream into text. Running out of memory counts as one, as does a
    // size a container refuses. Other exceptions, such as one thrown by the class filter, pass
    // through.
    try {
        reader.Run();
        return true;
    } catch (const ParseError& e) {
        // The offset is where reading stopped. For a reference found missing at the end, that is
        // the end of the stream and not the place of the reference.
        error = e.what + " (at byte " + std::to_string(reader.Offset()) + ")";
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    } catch (const std::length_error&) {
        error = "out of memory";
    }
    return false;
}

}  // namespace

ReadResult Read(std::string_view bytes, const ReadOptions& options) {
    ReadResult r;
    // Declared after r and so destroyed before it. The reader's tables still sit in the arena that
    // TakeGraph moves into r and give their memory back to it.
    Reader<Mode::Build> reader(bytes, options);
    if (RunReader(reader, r.error)) {
        r.graph = reader.TakeGraph();
        // What follows the end mark is reported and left to the caller to judge.
        r.trailingBytes = bytes.size() - reader.Offset();
    }
    return r;
}

CheckResult Check(std::string_view bytes, const ReadOptions& options, std::string_view rootMember) {
    CheckResult r;
    // The graph inside this reader holds just tables and class declarations, and it goes with the
    // reader.
    Reader<Mode::Check> reader(bytes, options, rootMember);
    r.ok = RunReader(reader, r.error);
    if (r.ok) {
        r.trailingBytes = bytes.size() - reader.Offset();
        r.rootMember = reader.RootMember();
    }
    return r;
}

namespace {

// One type name, up to the end of the input or, inside a generic argument, up to the comma that
// starts its library name or the bracket that closes it. False when the name is malformed.
bool StripType(std::string_view s, size_t& i, bool inArg, int depth, std::string& out) {
    // Copies a name to out and drops the library part of each generic argument: "L[[A.B, lib,
    // v1],[C, lib]]" becomes "L[[A.B],[C]]". It calls itself for each argument and refuses more
    // than 32 levels, which bounds the call stack.
    if (depth > 32) return false;
    while (i < s.size()) {
        char c = s[i];
        // Stops on the character without taking it, so the caller can tell a library name from a
        // closing bracket.
        if (inArg && (c == ',' || c == ']')) return true;
        if (c != '[') {
            out.push_back(c);
            ++i;
            continue;
        }
        // Two brackets in a row open a list of generic arguments; a single one is an array suffix
        // and is copied.
        if (i + 1 < s.size() && s[i + 1] == '[') {
            // Generic arguments: "[[T1, lib],[T2, lib]]".
            out.push_back('[');
            ++i;
            for (;;) {
                if (i >= s.size() || s[i] != '[') return false;
                out.push_back('[');
                ++i;
                if (!StripType(s, i, true, depth + 1, out)) return false;
                if (i < s.size() && s[i] == ',') {
                    // Skips the library name up to the bracket that closes this argument. Brackets
                    // inside the name are counted, so that theirs do not end it early.
                    int nest = 0;
                    while (i < s.size() && !(s[i] == ']' && nest == 0)) {
                        if (s[i] == '[') ++nest;
                        if (s[i] == ']') --nest;
                        ++i;
                    }
                }
                if (i >= s.size() || s[i] != ']') return false;
                out.push_back(']');
                ++i;
                // A comma after the closed argument means that another one follows.
                if (i < s.size() && s[i] == ',') {
                    out.push_back(',');
                    ++i;
                    continue;
                }
                break;
            }
            // Closes the outer bracket of the list; the ones before belonged to single arguments.
            if (i >= s.size() || s[i] != ']') return false;
            out.push_back(']');
            ++i;
        } else {
            // An array suffix such as "[]".
            while (i < s.size() && s[i] != ']') out.push_back(s[i++]);
            if (i >= s.size()) return false;
            out.push_back(']');
            ++i;
        }
    }
    // Running out of input is the normal end of an outer name, but inside an argument it means the
    // closing bracket is missing.
    return !inArg;
}

}  // namespace

std::string StripAssemblyNames(std::string_view name) {
    std::string out;
    size_t i = 0;
    // A malformed name comes back whole, as out holds only the part copied before the fault.
    // Commas outside the brackets are kept, so a library name after the outermost type stays.
    if (!StripType(name, i, false, 0, out)) return std::string(name);
    return out;
}

}  // namespace engine::nrbf
