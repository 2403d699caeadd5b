#pragma once
// A save in two halves. On the calling (main) thread, Snapshotter::Take copies the values a stream
// is made from; on another thread, StreamSnapshot encodes the copy (NrbfStream.h), byte for byte
// the stream the live values gave when they were taken.
//
// The copy is cheap because most records do not change from one save to the next: a record equal
// to its copy of the previous snapshot (its members compared, its records by the copies they map
// to) keeps that copy, and only a changed record is copied again. Copies are never changed once a
// snapshot holds them, so a newer snapshot shares the unchanged ones with an older one still being
// written. A record shared by several holders maps to one copy, so the stream shares it as the
// live values do. Every record must be held through std::shared_ptr (NrbfTyped.h).
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Dic.h"
#include "engine/Memory.h"
#include "engine/NrbfStream.h"
#include "engine/NrbfTyped.h"

namespace engine::nrbf {

/// Whether a value holds records (they are mapped to copies; everything else is copied as it is).
template <class F>
inline constexpr bool kHoldsRecords = SaveRecord<F>;
template <class T>
inline constexpr bool kHoldsRecords<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool kHoldsRecords<std::vector<T>> = kHoldsRecords<T>;
template <class K, class V>
inline constexpr bool kHoldsRecords<engine::Dic<K, V>> = kHoldsRecords<V>;

/// The members of a root taken by Snapshotter::Take, each with the writer of its value.
struct RootSnapshot {
    using Put = void (*)(StreamWriter&, const void*);
    std::vector<std::shared_ptr<const void>> values;
    std::vector<size_t> types;  ///< each value's type (SlotOf)
    std::vector<Put> puts;
};

/// Writes a stream whose root is the game class `fullName` with `members` (as MembersOf gives
/// them) and the values of `snap`: the bytes StreamFields gives for the values as they were taken.
/// `reserve` and `buffer` as for StreamWriter.
inline std::string StreamSnapshot(const std::string& fullName, const std::vector<MemberInfo>& members,
                                  const RootSnapshot& snap, const Schema& s, size_t reserve = 1 << 16,
                                  std::string buffer = {}) {
    // The tables of a world's stream are as large as the world: one set serves every save (the
    // one writer's), until the heap is released (Memory::ReleaseFree).
    struct Kept {
        std::mutex mu;
        StreamTables tables;
        static Kept& Get() {
            static Kept* k = [] {
                auto* made = new Kept;  // never destroyed: a release may come at any time
                Memory::KeepUntilRelease([] {
                    StreamTables old;
                    std::lock_guard lk(Get().mu);
                    std::swap(old, Get().tables);
                });
                return made;
            }();
            return *k;
        }
    };
    StreamTables tables;
    {
        std::lock_guard lk(Kept::Get().mu);
        std::swap(tables, Kept::Get().tables);
    }
    StreamWriter w(s, reserve, std::move(buffer), std::move(tables));
    struct RootKey {};
    std::string out = w.Run([&](int32_t id) {
        w.ClassHeader(
            SlotOf<RootKey>(), id, false, [&] { return fullName; }, [&] { return members; });
        for (size_t i = 0; i < snap.values.size(); ++i) snap.puts[i](w, snap.values[i].get());
    });
    tables = w.TakeTables();
    std::lock_guard lk(Kept::Get().mu);
    std::swap(tables, Kept::Get().tables);
    return out;
}

/// Takes snapshots of one set of values, one after another, on one thread.
class Snapshotter {
  public:
    /// A snapshot of the members `fields` lists (a callable taking a field visitor, as for
    /// StreamFields).
    template <class FieldsFn>
    std::shared_ptr<const RootSnapshot> Take(FieldsFn&& fields) {
        retired_.clear();  // not taken by the caller: freed here, as they would have been
        auto snap = std::make_shared<RootSnapshot>();
        copied_ = 0;
        touched_ = 0;
        if (++epoch_ == 0) {  // numbers run out: forget every copy, so that no old number matches
            Forget();
            epoch_ = 1;
        }
        const RootSnapshot* prev = prevRoot_.get();
        auto take = [&](std::string_view, const auto& f, const auto&...) {
            using F = std::remove_cvref_t<decltype(f)>;
            size_t i = snap->values.size();
            // a member as it was keeps the previous snapshot's value (its records are mapped by Same)
            if (prev && i < prev->values.size() && prev->types[i] == SlotOf<F>() &&
                Same(f, *static_cast<const F*>(prev->values[i].get()))) {
                snap->values.push_back(prev->values[i]);
            } else if constexpr (kHoldsRecords<F>) {
                snap->values.push_back(std::make_shared<const F>(Mapped(f)));
            } else {
                snap->values.push_back(std::make_shared<const F>(f));
            }
            snap->types.push_back(SlotOf<F>());
            snap->puts.push_back(
                [](StreamWriter& w, const void* p) { StreamCodec<F>::Put(w, *static_cast<const F*>(p)); });
        };
        fields(take);
        table_.DropStale(epoch_, touched_, retired_);
        if (prevRoot_) retired_.push_back(std::move(prevRoot_));
        prevRoot_ = snap;
        return snap;
    }

    /// The copies the snapshots taken since the last call no longer hold (replaced by newer
    /// copies, or of records that are gone), with the previous root: freeing a large world's
    /// copies takes as long as making them, so the caller frees them off this thread (once the
    /// last snapshot still holding one, if any, is done with it).
    std::vector<std::shared_ptr<const void>> TakeRetired() { return std::exchange(retired_, {}); }

    /// Records copied by the last Take (the others kept their copies).
    size_t Copied() const { return copied_; }
    /// Forgets the copies kept for the next snapshot (the next one copies every record).
    void Forget() {
        table_.Clear();
        prevRoot_.reset();
    }

  private:
    /// live record -> its latest copy, by address and type (open addressing). An entry met by the
    /// snapshot being taken carries its number; the records that are gone go when they have
    /// become many.
    class Table {
      public:
        struct Entry {
            const void* key = nullptr;
            uint32_t type = 0;  ///< (32 bytes an entry: two to a cache line)
            uint32_t epoch = 0;
            std::shared_ptr<void> copy;
        };
        /// The entry of a record, made (empty) when there is none; valid until the next call.
        Entry& At(const void* key, uint32_t type) {
            if ((count_ + 1) * 2 > slots_.size()) Grow(slots_.size() * 2);
            for (size_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
                Entry& e = slots_[i];
                if (e.key == key && e.type == type) return e;
                if (!e.key) {
                    e.key = key;
                    e.type = type;
                    ++count_;
                    return e;
                }
            }
        }
        /// How many times the table has moved its entries (an entry's address holds until then).
        size_t Grown() const { return grown_; }
        void Prefetch(const void* key) const {
            if (!slots_.empty()) __builtin_prefetch(&slots_[Hash(key) & mask_]);
        }
        void Clear() {
            ++grown_;
            slots_.clear();
            mask_ = count_ = 0;
        }
        /// Drops the entries the snapshot `epoch` did not meet, once they outnumber those it met;
        /// their copies go to `retired`.
        void DropStale(uint32_t epoch, size_t met, std::vector<std::shared_ptr<const void>>& retired) {
            if (count_ < 2 * met + 1024) return;
            ++grown_;
            std::vector<Entry> old;
            old.swap(slots_);
            count_ = 0;
            slots_.resize(old.size());
            for (Entry& e : old) {
                if (e.key && e.epoch == epoch) {
                    Move(std::move(e));
                } else if (e.copy) {
                    retired.push_back(std::move(e.copy));
                }
            }
        }

      private:
        static size_t Hash(const void* p) {
            return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 20);
        }
        void Move(Entry&& from) {
            for (size_t i = Hash(from.key) & mask_;; i = (i + 1) & mask_)
                if (!slots_[i].key) {
                    slots_[i] = std::move(from);
                    ++count_;
                    return;
                }
        }
        void Grow(size_t size) {
            ++grown_;
            std::vector<Entry> old;
            old.swap(slots_);
            slots_.resize(std::max<size_t>(4096, size));
            mask_ = slots_.size() - 1;
            count_ = 0;
            for (Entry& e : old)
                if (e.key) Move(std::move(e));
        }
        std::vector<Entry> slots_;
        size_t mask_ = 0;
        size_t count_ = 0;
        size_t grown_ = 0;
    };

    /// Where a record type's members lie, found once from the first record met: runs of numbers,
    /// compared by their bits in one go, and the other members with their own comparison and,
    /// when they hold records, their mapping.
    struct Plan {
        struct Run {
            uint32_t at, size;
        };
        struct Member {
            uint32_t at;
            bool (*same)(Snapshotter&, const char* live, const char* copy);
            void (*map)(Snapshotter&, char* copy);
            void (*ahead)(const char* member);  ///< asks for the memory a text or list points to
        };
        std::vector<Run> runs;
        std::vector<Member> members;
    };
    template <class F>
    static constexpr bool kPlain = std::is_integral_v<F> || std::is_enum_v<F> ||
                                   std::is_floating_point_v<F> || std::is_same_v<F, DateTime>;
    template <class T>
    static const Plan& PlanOf(T& sample) {
        static const Plan plan = [&] {
            Plan p;
            const char* base = reinterpret_cast<const char*>(&sample);
            auto add = [&](std::string_view, const auto& f, const auto&...) {
                using F = std::remove_cvref_t<decltype(f)>;
                auto at = static_cast<uint32_t>(reinterpret_cast<const char*>(&f) - base);
                if constexpr (kPlain<F>) {
                    // numbers side by side are one run; padding between two is never compared
                    if (!p.runs.empty() && p.runs.back().at + p.runs.back().size == at)
                        p.runs.back().size += sizeof(F);
                    else
                        p.runs.push_back({at, static_cast<uint32_t>(sizeof(F))});
                } else {
                    Plan::Member m{at,
                                   [](Snapshotter& s, const char* l, const char* c) {
                                       return s.Same(*reinterpret_cast<const F*>(l),
                                                     *reinterpret_cast<const F*>(c));
                                   },
                                   nullptr, nullptr};
                    if constexpr (kHoldsRecords<F>)
                        m.map = [](Snapshotter& s, char* c) { s.MapInPlace(*reinterpret_cast<F*>(c)); };
                    if constexpr (requires(const F& x) {
                                      x.data();
                                      x.size();
                                  })
                        m.ahead = [](const char* c) {
                            const F& x = *reinterpret_cast<const F*>(c);
                            if (!x.empty())
                                Lines(x.data(), std::min<size_t>(x.size() * sizeof(*x.data()), 256));
                        };
                    p.members.push_back(m);
                }
            };
            sample.Fields(add);
            return p;
        }();
        return plan;
    }

    /// The copy a live record maps to in this snapshot: its previous copy when it is as it was,
    /// else a new one. Valid until the next mapping.
    template <class T>
    const std::shared_ptr<void>& Map(const std::shared_ptr<T>& live) {
        static_assert(SaveRecord<T>, "only records are held by pointer");
        static const std::shared_ptr<void> none;
        if (!live) return none;
        const void* key = live.get();
        const auto type = static_cast<uint32_t>(SlotOf<T>());
        Table::Entry* e = &table_.At(key, type);
        if (e->epoch == epoch_) return e->copy;  // met before in this snapshot: one copy for all holders
        e->epoch = epoch_;
        ++touched_;
        T& l = const_cast<T&>(*live);
        const Plan& plan = PlanOf(l);
        // The entry may move while the members are mapped; the copy it holds stays where it is.
        const T* old = static_cast<const T*>(e->copy.get());
        const size_t grown = table_.Grown();
        if (old && SameRecord(plan, l, *old))
            return grown == table_.Grown() ? e->copy : table_.At(key, type).copy;
        auto made = std::make_shared<T>(l);
        // the copy's records are still the live ones: each goes over to its own copy
        for (const Plan::Member& m : plan.members)
            if (m.map) m.map(*this, reinterpret_cast<char*>(made.get()) + m.at);
        ++copied_;
        e = &table_.At(key, type);
        if (e->copy) retired_.push_back(std::move(e->copy));
        e->copy = std::move(made);
        return e->copy;
    }
    template <class T>
    std::shared_ptr<T> Mapped(const std::shared_ptr<T>& live) {
        return std::static_pointer_cast<T>(Map(live));
    }
    template <class F>
    F Mapped(const F& live) {
        F out = live;
        MapInPlace(out);
        return out;
    }
    template <class F>
    void MapInPlace(F& v) {
        static_assert(!SaveRecord<F>, "a record held by value is not supported: hold it by shared_ptr");
        if constexpr (requires { v.get(); }) {
            v = Mapped(v);
        } else if constexpr (requires { v.Count(); }) {
            for (auto& kv : v) MapInPlace(kv.second);
        } else {
            for (auto& x : v) MapInPlace(x);
        }
    }

    /// Whether a live value, its records mapped, writes the bytes the value a copy holds writes:
    /// texts with their null mark, numbers by their bits (0 and -0 differ in the file).
    template <class F>
    bool Same(const F& live, const F& copy) {
        if constexpr (std::is_integral_v<F> || std::is_enum_v<F> || std::is_same_v<F, std::string>) {
            return live == copy;
        } else if constexpr (kPlain<F>) {
            return std::memcmp(&live, &copy, sizeof(F)) == 0;
        } else if constexpr (std::is_same_v<F, engine::Text>) {
            return live.IsNull() == copy.IsNull() && static_cast<const std::string&>(live) == copy;
        } else if constexpr (requires { live.get(); }) {
            return Map(live).get() == copy.get();
        } else if constexpr (requires { live.Count(); }) {
            if (live.Count() != copy.Count()) return false;
            constexpr bool kRecords = requires { live.begin()->second.get(); };
            auto c = copy.begin();
            auto lFar = live.begin(), cFar = copy.begin(), lNear = live.begin(), cNear = copy.begin();
            if constexpr (kRecords)
                for (int k = 0; k < kFar && lFar != live.end(); ++k, ++lFar, ++cFar)
                    Ahead(lFar->second, cFar->second, false);
            for (auto l = live.begin(); l != live.end(); ++l, ++c) {
                if constexpr (kRecords) {
                    if (lFar != live.end()) {
                        Ahead(lFar->second, cFar->second, false);
                        ++lFar;
                        ++cFar;
                    }
                    if (l == live.begin())
                        for (int k = 0; k < kNear && lNear != live.end(); ++k, ++lNear, ++cNear)
                            Ahead(lNear->second, cNear->second, true);
                    else if (lNear != live.end()) {
                        Ahead(lNear->second, cNear->second, true);
                        ++lNear;
                        ++cNear;
                    }
                }
                if (!Same(l->first, c->first) || !Same(l->second, c->second)) return false;
            }
            return true;
        } else if constexpr (requires { live.size(); }) {
            using E = typename F::value_type;
            if constexpr (std::is_integral_v<E> || std::is_enum_v<E>) {
                return live == copy;
            } else {
                if (live.size() != copy.size()) return false;
                constexpr bool kRecords = requires { live[0].get(); };
                const size_t n = live.size();
                if constexpr (kRecords)
                    for (size_t i = 0; i < n && i < kFar; ++i) Ahead(live[i], copy[i], false);
                for (size_t i = 0; i < n; ++i) {
                    if constexpr (kRecords) {
                        if (i + kFar < n) Ahead(live[i + kFar], copy[i + kFar], false);
                        if (i == 0)
                            for (size_t k = 0; k < n && k < kNear; ++k) Ahead(live[k], copy[k], true);
                        else if (i + kNear - 1 < n)
                            Ahead(live[i + kNear - 1], copy[i + kNear - 1], true);
                    }
                    if (!Same<E>(live[i], copy[i])) return false;
                }
                return true;
            }
        } else {
            static_assert(std::is_trivially_copyable_v<F>, "a saved value the snapshot cannot compare");
            return std::memcmp(&live, &copy, sizeof(F)) == 0;
        }
    }
    /// Asks for a list's records ahead of their comparison: they lie apart in the heap, and waiting
    /// for each in turn is most of a snapshot's time. kFar records ahead, the record, its copy and
    /// its entry; kNear ahead (the record has come by then), the texts and lists it points to.
    static constexpr int kFar = 6, kNear = 3;
    static void Lines(const void* p, size_t n) {
        const char* c = static_cast<const char*>(p);
        for (size_t at = 0; at < n; at += 64) __builtin_prefetch(c + at);
    }
    template <class T>
    void Ahead(const std::shared_ptr<T>& live, const std::shared_ptr<T>& copy, bool members) {
        if (!live) return;
        if (!members) {
            Lines(live.get(), sizeof(T));
            if (copy) Lines(copy.get(), sizeof(T));
            table_.Prefetch(live.get());
            return;
        }
        const Plan& plan = PlanOf(*live);
        for (const Plan::Member& m : plan.members) {
            if (!m.ahead) continue;
            m.ahead(reinterpret_cast<const char*>(live.get()) + m.at);
            if (copy) m.ahead(reinterpret_cast<const char*>(copy.get()) + m.at);
        }
    }
    /// Every member of `live` as `copy` holds it.
    template <class T>
    bool SameRecord(const Plan& plan, const T& live, const T& copy) {
        const char* l = reinterpret_cast<const char*>(&live);
        const char* c = reinterpret_cast<const char*>(&copy);
        for (const Plan::Run& r : plan.runs)
            if (std::memcmp(l + r.at, c + r.at, r.size) != 0) return false;
        for (const Plan::Member& m : plan.members)
            if (!m.same(*this, l + m.at, c + m.at)) return false;
        return true;
    }

    Table table_;
    std::shared_ptr<const RootSnapshot> prevRoot_;
    std::vector<std::shared_ptr<const void>> retired_;
    uint32_t epoch_ = 0;  ///< the number of the snapshot being taken (new entries hold 0)
    size_t copied_ = 0, touched_ = 0;
};

}  // namespace engine::nrbf
