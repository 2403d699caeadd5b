/*
 * Walks a serialised object stream from front to back with one read position, p_, and hands each
 * top-level record to the callback filed under its id. Run drives this: the root callback files
 * entries for the objects its members reference, and each arriving object may file more. ClassHead
 * and Array decode what stands before the values, and keep what they learn so that repeated
 * declarations and element types cost little. Every failed test throws GiveUp through Check or
 * Stop. Only after the end record, with nothing pending, are cycles looked for and the queued map
 * fills run.
 */
#include "engine/NrbfDirect.h"

#include <algorithm>
#include <unordered_map>

namespace engine::nrbf::direct {

namespace {
// Record kinds of the format (Nrbf.cpp has the full list).
constexpr uint8_t kClassWithId = 1;
constexpr uint8_t kSystemClassWithMembersAndTypes = 4;
constexpr uint8_t kClassWithMembersAndTypes = 5;
constexpr uint8_t kBinaryObjectString = 6;
constexpr uint8_t kBinaryArray = 7;
constexpr uint8_t kMessageEnd = 11;
constexpr uint8_t kBinaryLibrary = 12;
constexpr uint8_t kArraySinglePrimitive = 15;
constexpr uint8_t kArraySingleObject = 16;
constexpr uint8_t kArraySingleString = 17;
}  // namespace

// The primitive type counts only for primitives and their arrays, the name only for the two class
// kinds. The library is left out of the comparison.
bool SameType(const TypeRef& have, const TypeRef& want) {
    if (have.type != want.type) return false;
    switch (have.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return have.prim == want.prim;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return have.name == want.name;
        default:
            return true;
    }
}

Reader::~Reader() {
    // The records stay alive in made_ while each is emptied, so no reference they hold dangles.
    if (!finished_)
        for (Made& m : made_) m.clear(m.record.get());
}

// Both limits grow with the stream, so a damaged number cannot ask for unbounded memory. For 1000
// bytes the element budget is 67536 and limit_ is 266, which lets ids run from -265 to 265. The
// initialisers of avail_ and limit_ rely on p_ and end_ being declared before them.
Reader::Reader(std::string_view bytes, Schema schema, ArrivingFile* arriving)
    : p_(reinterpret_cast<const uint8_t*>(bytes.data())),
      begin_(p_),
      end_(p_ + bytes.size()),
      avail_(arriving ? p_ + std::min(arriving->WaitFor(0), bytes.size()) : end_),
      arriving_(arriving),
      schema_(std::move(schema)),
      elementBudget_(2 * bytes.size() + 65536),
      limit_(bytes.size() / 4 + 16) {}

// The first check is against the whole stream, so a length running past its end gives up at once
// and is not waited for. The second covers a wait that ends with fewer bytes than asked for.
void Reader::More(size_t n, unsigned line) {
    Check(Left() >= n, line);
    if (arriving_)
        avail_ = begin_ + std::min(arriving_->WaitFor(Offset() + n), static_cast<size_t>(end_ - begin_));
    Check(static_cast<size_t>(avail_ - p_) >= n, line);
}

// The length comes in groups of seven bits, lowest first, and a set top bit means another byte
// follows: AC 02 gives 44 + (2 << 7) = 300. At most five bytes are taken. The view returned points
// into the input bytes, which must outlive it.
std::string_view Reader::Str() {
    uint32_t len = 0;
    for (int shift = 0;; shift += 7) {
        Check(shift <= 28);
        uint8_t b = U8();
        len |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    // A fifth byte can set bit 31. Refusing that keeps the length within the int32_t that an entry
    // stores for a text.
    Check(len <= 0x7FFFFFFF);
    const uint8_t* at = Take(len);
    return {reinterpret_cast<const char*>(at), len};
}

// Bounds a count by the bytes left before anything is reserved for it: with 100 bytes left and 4
// bytes each, 25 passes and 26 gives up. With 0 only the sign is checked, and the caller has to
// bound the count.
int32_t Reader::Count(size_t minBytesEach) {
    int32_t n = I32();
    Check(n >= 0);
    if (minBytesEach) Check(static_cast<size_t>(n) <= Left() / minBytesEach);
    return n;
}

void Reader::Library() {
    int32_t id = I32();
    std::string_view name = Str();
    Check(libraries_.emplace(id, std::string(name)).second);
}

uint8_t Reader::SkipLibraries(uint8_t rec) {
    while (rec == kBinaryLibrary) {
        Library();
        rec = U8();
    }
    return rec;
}

// Both callers ignore the name and use this to refuse a library id that was not declared earlier.
std::string_view Reader::LibraryName(int32_t id) {
    auto it = libraries_.find(id);
    Check(it != libraries_.end());
    return it->second;
}

// Makes the chunks up to the id's own on demand, so asking about an id also creates its entry, in
// state None. Id 2500 lies in chunk 2 at slot 452; negative ids use a table of their own, indexed
// by their absolute value.
Entry& Reader::At(int32_t id) {
    size_t i;
    std::vector<std::unique_ptr<Entry[]>>* table;
    if (id > 0) {
        i = static_cast<size_t>(id);
        table = &pos_;
    } else {
        Check(id != 0 && id != INT32_MIN);
        i = static_cast<size_t>(-static_cast<int64_t>(id));
        table = &neg_;
    }
    Check(i < limit_);
    size_t chunk = i / kChunk;
    while (table->size() <= chunk) table->push_back(std::make_unique<Entry[]>(kChunk));
    return (*table)[chunk][i % kChunk];
}

TypeRef Reader::TypeExtra(uint8_t tag, bool skipOnly) {
    TypeRef t;
    t.type = static_cast<BinaryType>(tag);
    switch (t.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            t.prim = static_cast<PrimitiveType>(U8());
            Check(PrimitiveSize(t.prim) != 0);
            break;
        case BinaryType::SystemClass:
        case BinaryType::Class: {
            std::string_view name = Str();
            int32_t library = t.type == BinaryType::Class ? I32() : 0;
            // The library id is already read here, so both modes leave p_ at the same place.
            if (skipOnly) break;
            t.name = StripAssemblyNames(name);
            if (t.type == BinaryType::Class) LibraryName(library);
            break;
        }
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            break;
        default:
            Stop();
    }
    return t;
}

const Meta& Reader::ClassHead(uint8_t rec, int32_t& id) {
    Check(rec == kClassWithId || rec == kSystemClassWithMembersAndTypes || rec == kClassWithMembersAndTypes);
    id = I32();
    if (rec == kClassWithId) {
        // Records of a few classes alternate: the last declaration met under each slot answers
        // most of them.
        int32_t metaId = I32();
        // The cast keeps the slot in range for negative ids: -1 becomes 4294967295 and lands in
        // slot 63. An empty slot holds id 0, so the pointer is tested as well.
        auto& cached = metaCache_[static_cast<uint32_t>(metaId) % metaCache_.size()];
        if (cached.second && cached.first == metaId) return *cached.second;
        auto it = metaById_.find(metaId);
        Check(it != metaById_.end());
        cached = {metaId, it->second};
        return *it->second;
    }
    auto m = std::make_unique<Meta>();
    m->name = StripAssemblyNames(Str());
    int32_t n = Count(1);
    m->memberNames.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) m->memberNames.emplace_back(Str());
    std::vector<uint8_t> tags(static_cast<size_t>(n));
    // The tags of all members stand together before the first extra info, so they are collected
    // before TypeExtra runs.
    for (auto& t : tags) t = U8();
    m->types.reserve(tags.size());
    for (uint8_t t : tags) {
        m->types.push_back(TypeExtra(t));
        m->prims.push_back(m->types.back().type == BinaryType::Primitive ? m->types.back().prim
                                                                         : PrimitiveType::Null);
    }
    if (rec == kClassWithMembersAndTypes) LibraryName(I32());
    const Meta* kept = m.get();
    metas_.push_back(std::move(m));
    At(id);  // an id in range
    // A second declaration under the same id gives up.
    Check(metaById_.emplace(id, kept).second);
    return *kept;
}

const Meta& Reader::InlineHead(uint8_t rec) {
    int32_t id = 0;
    const Meta& m = ClassHead(rec, id);
    Entry& e = At(id);
    // Marking the id Inline makes any later reference to it give up, since the readers accept only
    // other states.
    Check(e.state == Entry::None);
    e.state = Entry::Inline;
    return m;
}

Reader::ArrayHead Reader::Array(uint8_t rec, WantFn want, const void* wantTag) {
    ArrayHead a;
    uint8_t tag;
    if (rec == kBinaryArray) {
        uint8_t shape = U8();
        int32_t rank = I32();
        Check(rank == 1 && shape != 2 && shape <= 4);  // one dimension, no rectangles
        // The length is not held against the bytes left, because one null-run record can stand for
        // many elements. The callers bound it by the bytes left or by SpendElements.
        a.length = Count(0);
        if (shape == 3 || shape == 4) I32();  // lower bound
        tag = U8();
    } else {
        a.length = Count(0);
        if (rec == kArraySinglePrimitive)
            tag = static_cast<uint8_t>(BinaryType::Primitive);
        else if (rec == kArraySingleObject)
            tag = static_cast<uint8_t>(BinaryType::Object);
        else if (rec == kArraySingleString)
            tag = static_cast<uint8_t>(BinaryType::String);
        else
            Stop();
    }
    // Every list names its element type again: a type met before is found by its bytes.
    typeKey_.assign(1, static_cast<char>(tag));
    const uint8_t* from = p_;
    TypeExtra(tag, true);
    typeKey_.append(reinterpret_cast<const char*>(from), static_cast<size_t>(p_ - from));
    // The lists of one element type name it with the same bytes: compare with the last before
    // looking it up.
    Element* last = nullptr;
    for (auto& [t, e] : lastElement_)
        if (t == wantTag) last = e;
    // An element type enters lastElement_ only after passing the check for the same wantTag, so a
    // match here needs no further check.
    if (last && last->key == typeKey_) {
        a.primitive = last->type.type == BinaryType::Primitive;
        return a;
    }
    auto& el = elements_[typeKey_];
    if (!el) {
        const uint8_t* after = p_;
        // Goes back to read the same bytes in full, this time with the name and library checked.
        // Both passes must end at the same position.
        p_ = from;
        auto made = std::make_unique<Element>();
        made->type = TypeExtra(tag);
        made->key = typeKey_;
        Check(p_ == after);
        el = std::move(made);
    }
    bool ok = false;
    // One element type in the stream may serve several C++ readers, so each reader's tag is
    // approved once and remembered.
    for (const void* t : el->okFor) ok |= t == wantTag;
    if (!ok) {
        Check(SameType(el->type, want(schema_)));
        el->okFor.push_back(wantTag);
    }
    bool kept = false;
    for (auto& [t, e] : lastElement_)
        if (t == wantTag) {
            e = el.get();
            kept = true;
        }
    if (!kept) lastElement_.emplace_back(wantTag, el.get());
    a.primitive = el->type.type == BinaryType::Primitive;
    return a;
}

void Reader::Run(const std::function<void(const Meta&)>& root) {
    Check(U8() == 0);  // the serialisation header
    int32_t rootId = I32();
    I32();
    int32_t major = I32(), minor = I32();
    Check(major == 1 && minor == 0);
    bool rootSeen = false;
    for (;;) {
        uint8_t rec = U8();
        if (rec == kMessageEnd) break;
        if (rec == kBinaryLibrary) {
            Library();
            continue;
        }
        int32_t id = 0;
        const Meta* meta = nullptr;
        if (rec == kClassWithId || rec == kSystemClassWithMembersAndTypes ||
            rec == kClassWithMembersAndTypes) {
            meta = &ClassHead(rec, id);
        } else {
            Check(rootSeen &&
                  (rec == kBinaryObjectString || rec == kBinaryArray || rec == kArraySinglePrimitive ||
                   rec == kArraySingleObject || rec == kArraySingleString));
            id = I32();
        }
        Entry& e = At(id);
        if (!rootSeen) {
            // The root comes first; everything else after its first reference.
            Check(id == rootId && e.state == Entry::None);
            e.state = Entry::Made;
            rootSeen = true;
            owner_ = id;
            root(*meta);
            continue;
        }
        // An object nothing has referenced, or one arriving twice, gives up here.
        Check(e.state == Entry::Pending);
        // Set before the callback runs: a text's callback changes the state to String, and a
        // record that references itself must already count as a known one.
        e.state = Entry::Made;
        --pending_;
        // Lists and maps pass on the record that holds them. If record 5 holds a list, records
        // first referenced from its items get owner 5, so the cycle check sees records only.
        owner_ = e.record ? id : e.owner;
        e.arrive(*this, e, rec, meta);
    }
    Check(rootSeen && pending_ == 0);
    NoCycles();
    // A map held as a value in another map is queued after it and points into the outer one's
    // waiting items. It has to be filled before the outer fill moves that value away.
    for (auto it = later.rbegin(); it != later.rend(); ++it) (*it)->Run(*this);
}

void Reader::NoCycles() {
    // First references alone form a tree, which has no cycle.
    if (edges_.empty()) return;
    // Records reference each other through their first references (a tree) and the later ones:
    // a cycle is what the graph path refuses, so look for one. Records by number, the root 0.
    auto number = [&](int32_t id) -> size_t {
        const Entry& e = At(id);
        return e.record ? static_cast<size_t>(e.aux) : 0;
    };
    size_t n = nodes_.size() + 1;
    std::vector<std::pair<uint32_t, uint32_t>> arcs;
    arcs.reserve(nodes_.size() + edges_.size());
    for (size_t i = 0; i < nodes_.size(); ++i)
        arcs.emplace_back(static_cast<uint32_t>(number(At(nodes_[i]).owner)), static_cast<uint32_t>(i + 1));
    for (auto [from, to] : edges_)
        arcs.emplace_back(static_cast<uint32_t>(number(from)), static_cast<uint32_t>(number(to)));
    // Packs the arcs by source: those of node i are next[first[i]] up to next[first[i + 1]]. Arcs
    // 0-1, 0-2 and 1-2 give first = 0, 2, 3, 3 and next = 1, 2, 2.
    std::vector<uint32_t> first(n + 1, 0), next(arcs.size());
    for (auto& a : arcs) ++first[a.first + 1];
    for (size_t i = 0; i < n; ++i) first[i + 1] += first[i];
    // A separate copy of the starts is advanced while filling, as the walk below still needs first
    // unchanged.
    std::vector<uint32_t> fill(first.begin(), first.end() - 1);
    for (auto& a : arcs) next[fill[a.first]++] = a.second;
    std::vector<uint8_t> color(n, 0);  // 1 open, 2 done
    // The depth-first walk keeps its own stack, so a long chain of records cannot exhaust the call
    // stack.
    std::vector<std::pair<uint32_t, uint32_t>> stack;
    for (uint32_t start = 0; start < n; ++start) {
        if (color[start]) continue;
        color[start] = 1;
        stack.push_back({start, first[start]});
        while (!stack.empty()) {
            auto& [node, at] = stack.back();
            if (at == first[node + 1]) {
                color[node] = 2;
                stack.pop_back();
                continue;
            }
            // The position moves on before push_back, which may reallocate the stack and leave
            // node and at dangling.
            uint32_t to = next[at++];
            // Meeting an open node means the path has come back to itself. A done node is just a
            // record shared by several holders.
            Check(color[to] != 1);
            if (color[to] == 0) {
                color[to] = 1;
                stack.push_back({to, first[to]});
            }
        }
    }
}

}  // namespace engine::nrbf::direct
