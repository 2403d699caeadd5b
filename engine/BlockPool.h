#pragma once
// Fixed-size blocks for small records made by the thousand, such as the skill and effect records
// every person of a large world is taught each month: a block is taken from a free list or cut
// from a big slab, without the C allocator's search of its bins. Used through PoolAllocator with
// std::allocate_shared, so each record is still an object of its own with its own owner.
//
// Blocks never go back to the system. A freed block waits on the free list of the thread that
// freed it for the next record of its size, so no lock is needed; the slabs stay until the
// process ends (they are listed once for the leak checker, which then sees them as held). A thread
// that frees for another (the writer letting go of a loaded-over world) gives its blocks to a list
// every thread takes from when its own runs dry (BlockPoolGivesBack): kept to itself, they would
// be lost to the thread that makes the records, which would cut new slabs at every load.
// Under AddressSanitizer the pool steps aside and every record is an allocation of its own, so
// the sanitizer still sees every use after free.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kBlockPoolOn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kBlockPoolOn = false;
#else
inline constexpr bool kBlockPoolOn = true;
#endif
#else
inline constexpr bool kBlockPoolOn = true;
#endif

namespace detail {
inline thread_local bool blockPoolGivesBack = false;
}

/// While one lives, the blocks its thread frees go to the list all threads share.
class BlockPoolGivesBack {
  public:
    BlockPoolGivesBack() : was_(detail::blockPoolGivesBack) { detail::blockPoolGivesBack = true; }
    ~BlockPoolGivesBack() { detail::blockPoolGivesBack = was_; }
    BlockPoolGivesBack(const BlockPoolGivesBack&) = delete;
    BlockPoolGivesBack& operator=(const BlockPoolGivesBack&) = delete;

  private:
    bool was_;
};

/// Blocks of `Size` bytes aligned to `Align`.
template <size_t Size, size_t Align>
class BlockPool {
    static_assert(Align <= alignof(std::max_align_t), "slabs come from the plain operator new");
    struct Free {
        Free* next;
    };
    static constexpr size_t kBlock = (std::max(Size, sizeof(Free)) + Align - 1) / Align * Align;
    static constexpr size_t kPerSlab = std::max<size_t>(16, (64 * 1024) / kBlock);

  public:
    static void* Take() {
        Local& l = local();
        // the shared list is taken whole, so no block is popped while another thread pushes it
        if (!l.free && given().load(std::memory_order_relaxed))
            l.free = given().exchange(nullptr, std::memory_order_acquire);
        if (Free* f = l.free) {
            // freed blocks lie anywhere: the next one is asked for now, whole, not when it is taken
            l.free = f->next;
            if (l.free) {
                const char* at = reinterpret_cast<const char*>(l.free);
                for (size_t off = 0; off < kBlock; off += 64) __builtin_prefetch(at + off, 1);
            }
            return f;
        }
        if (l.left == 0) {
            l.next = static_cast<char*>(::operator new(kBlock* kPerSlab));
            l.left = kPerSlab;
            Keep(l.next);
        }
        void* p = l.next;
        l.next += kBlock;
        --l.left;
        return p;
    }
    static void Give(void* p) noexcept {
        if (detail::blockPoolGivesBack) {
            std::atomic<Free*>& g = given();
            Free* f = ::new (p) Free{g.load(std::memory_order_relaxed)};
            while (
                !g.compare_exchange_weak(f->next, f, std::memory_order_release, std::memory_order_relaxed)) {
            }
            return;
        }
        Local& l = local();
        Free* f = ::new (p) Free{l.free};
        l.free = f;
    }

  private:
    struct Local {
        Free* free = nullptr;
        char* next = nullptr;
        size_t left = 0;
    };
    static std::atomic<Free*>& given() {
        static std::atomic<Free*> g{nullptr};
        return g;
    }
    static Local& local() {
        thread_local Local l;
        return l;
    }
    /// Every slab, held for the whole run.
    static void Keep(void* slab) {
        static std::mutex m;
        static auto* slabs = new std::vector<void*>;
        std::lock_guard<std::mutex> lock(m);
        slabs->push_back(slab);
    }
};

/// An allocator that takes single objects from a BlockPool of their size (arrays and the
/// sanitizer build go to the plain operator new).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if (kBlockPoolOn && n == 1) return static_cast<T*>(BlockPool<sizeof(T), alignof(T)>::Take());
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) noexcept {
        if (kBlockPoolOn && n == 1)
            BlockPool<sizeof(T), alignof(T)>::Give(p);
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
