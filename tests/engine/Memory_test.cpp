// The process's memory figures, and handing freed heap back to the system.
#include "engine/Memory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // freed blocks wait in the sanitizer's quarantine
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST(Memory, ResidentFiguresAreRead) {
    long rss = engine::Memory::ResidentKib();
    EXPECT_GT(rss, 0);
    EXPECT_GE(engine::Memory::PeakResidentKib(), rss);
}

TEST(Memory, FreedSmallBlocksGoBackToTheSystem) {
    if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks";
    // A peak of many small blocks, like the graph of a save being read, then freed: the
    // allocator keeps those pages until they are released.
    engine::Memory::ReleaseFree();
    long before = engine::Memory::ResidentKib();
    size_t heapBefore = engine::Memory::HeapInUse();
    {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 64 * 1024; ++i) {
            blocks.emplace_back(new char[1000]);
            blocks.back()[0] = static_cast<char>(i);
            for (int k = 0; k < 1000; k += 512) blocks.back()[k] = 1;
        }
        EXPECT_GT(engine::Memory::HeapInUse(), heapBefore + (60u << 20));
        EXPECT_GT(engine::Memory::ResidentKib(), before + 50 * 1024);
    }
    engine::Memory::ReleaseFree();
    EXPECT_LT(engine::Memory::ResidentKib(), before + 8 * 1024);
}

std::vector<char>* kept = nullptr;

TEST(Memory, AReleaseLetsGoOfWhatIsKeptForReuse) {
    // A buffer kept for reuse (the writer's, as large as a save) is let go at a release, so that
    // what stays resident after one is what the program needs.
    std::vector<char> buffer(1 << 20, 'x');
    kept = &buffer;
    engine::Memory::KeepUntilRelease([] {
        if (kept) std::vector<char>().swap(*kept);
    });
    engine::Memory::ReleaseFree();
    EXPECT_EQ(buffer.capacity(), 0u);
    kept = nullptr;  // (the drop stays registered for the process; it finds nothing more)
}

}  // namespace
