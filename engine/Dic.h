#pragma once
// The ordered map every game map uses. Entries live in slots; enumeration walks the slots in
// order. A new entry takes the slot of the most recently removed entry (last removed, first
// reused); with no free slot it goes after all others. A map that only grows therefore
// enumerates in insertion order. Rules depend on this order (the first key of a person's
// move-style map is the main move style), so never swap this for std::map or unordered_map.
#include <cassert>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <typename K, typename V, typename Hash = std::hash<K>>
class Dic {
    struct Slot {
        bool used = false;
        int nextFree = -1;  ///< next slot of the free list, when unused
        std::pair<K, V> kv{};
    };

  public:
    using value_type = std::pair<K, V>;

    template <bool Const>
    class Iter {
        using DicPtr = std::conditional_t<Const, const Dic*, Dic*>;
        using Ref = std::conditional_t<Const, const value_type&, std::pair<const K, V>&>;

      public:
        Iter(DicPtr d, size_t i) : d_(d), i_(i) { skip(); }
        decltype(auto) operator*() const {
            if constexpr (Const)
                return static_cast<const value_type&>(d_->slots_[i_].kv);
            else
                return (d_->slots_[i_].kv);
        }
        auto* operator->() const { return &d_->slots_[i_].kv; }
        Iter& operator++() {
            ++i_;
            skip();
            return *this;
        }
        bool operator==(const Iter& o) const { return i_ == o.i_; }
        bool operator!=(const Iter& o) const { return i_ != o.i_; }

      private:
        void skip() {
            while (i_ < d_->slots_.size() && !d_->slots_[i_].used) ++i_;
        }
        DicPtr d_;
        size_t i_;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    Dic() = default;
    Dic(std::initializer_list<value_type> init) {
        for (auto& kv : init) Add(kv.first, kv.second);
    }

    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    bool ContainsKey(const K& k) const { return index_.find(k) != index_.end(); }

    /// Adds a new key. A key already present is a programming error in the rules; it is
    /// refused (returns false) rather than silently replacing the entry.
    bool Add(const K& k, V v) {
        if (ContainsKey(k)) return false;
        insert(k, std::move(v));
        return true;
    }

    /// Sets the value of a key: replaces in place when present (the slot stays), else adds.
    void Set(const K& k, V v) {
        auto it = index_.find(k);
        if (it != index_.end())
            slots_[it->second].kv.second = std::move(v);
        else
            insert(k, std::move(v));
    }

    /// The value of a key, added with a default value when absent (as a writing indexer).
    V& operator[](const K& k) {
        auto it = index_.find(k);
        if (it != index_.end()) return slots_[it->second].kv.second;
        return slots_[insert(k, V{})].kv.second;
    }

    /// The value of a present key; throws std::out_of_range when absent.
    V& At(const K& k) {
        auto it = index_.find(k);
        if (it == index_.end()) throw std::out_of_range("Dic::At: key not present");
        return slots_[it->second].kv.second;
    }
    const V& At(const K& k) const { return const_cast<Dic*>(this)->At(k); }

    bool TryGetValue(const K& k, V& out) const {
        auto it = index_.find(k);
        if (it == index_.end()) return false;
        out = slots_[it->second].kv.second;
        return true;
    }
    V* Find(const K& k) {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &slots_[it->second].kv.second;
    }
    const V* Find(const K& k) const { return const_cast<Dic*>(this)->Find(k); }
    V GetOr(const K& k, V fallback) const {
        const V* v = Find(k);
        return v ? *v : fallback;
    }

    bool Remove(const K& k) {
        auto it = index_.find(k);
        if (it == index_.end()) return false;
        int i = it->second;
        index_.erase(it);
        Slot& s = slots_[i];
        s.used = false;
        s.kv = value_type{};
        s.nextFree = freeHead_;
        freeHead_ = i;
        --count_;
        return true;
    }

    void Clear() {
        slots_.clear();
        index_.clear();
        freeHead_ = -1;
        count_ = 0;
    }

    bool ContainsValue(const V& v) const {
        for (auto& kv : *this)
            if (kv.second == v) return true;
        return false;
    }

    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(count_);
        for (auto& kv : *this) out.push_back(kv.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(count_);
        for (auto& kv : *this) out.push_back(kv.second);
        return out;
    }
    /// Where the slots lie (null when there are none), for a walk that asks the memory for them
    /// ahead of reading them; nothing may be read or written through it.
    const void* SlotMemory() const { return slots_.empty() ? nullptr : slots_.data(); }
    /// The first entry in slot order; the map must not be empty.
    const value_type& First() const {
        assert(count_ > 0);
        return *begin();
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, slots_.size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, slots_.size()); }

    bool operator==(const Dic& o) const {
        if (count_ != o.count_) return false;
        auto a = begin(), b = o.begin();
        for (; a != end(); ++a, ++b)
            if (!(a->first == b->first) || !(a->second == b->second)) return false;
        return true;
    }

  private:
    size_t insert(const K& k, V v) {
        size_t i;
        if (freeHead_ >= 0) {
            i = static_cast<size_t>(freeHead_);
            freeHead_ = slots_[i].nextFree;
        } else {
            i = slots_.size();
            slots_.emplace_back();
        }
        Slot& s = slots_[i];
        s.used = true;
        s.nextFree = -1;
        s.kv = value_type{k, std::move(v)};
        index_.emplace(k, static_cast<int>(i));
        ++count_;
        return i;
    }

    std::vector<Slot> slots_;
    std::unordered_map<K, int, Hash> index_;
    int freeHead_ = -1;
    int count_ = 0;
};

}  // namespace engine
