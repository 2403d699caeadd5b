// Records taken from the block pool: each its own object, blocks handed out again once freed,
// from any thread.
#include "engine/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Record {
    std::string Name;
    int Level = 0;
    double Weight = 0;
};

Record* Addr(const std::shared_ptr<Record>& r) { return r.get(); }

std::shared_ptr<Record> Make(const Record& from) {
    return std::allocate_shared<Record>(engine::PoolAllocator<Record>(), from);
}

TEST(BlockPool, RecordsHeldAtOnceAreDistinctAlignedAndKeepTheirValues) {
    const Record src{std::string(40, 'x'), 3, 1.5};
    std::vector<std::shared_ptr<Record>> held;
    std::set<Record*> seen;
    for (int i = 0; i < 3000; ++i) {  // more than a slab holds
        held.push_back(Make(src));
        held.back()->Level = i;
        EXPECT_TRUE(seen.insert(Addr(held.back())).second);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(Addr(held.back())) % alignof(Record), 0u);
    }
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(held[static_cast<size_t>(i)]->Level, i);
        EXPECT_EQ(held[static_cast<size_t>(i)]->Name, src.Name);
    }
    held[7]->Name += "!";
    EXPECT_EQ(held[8]->Name, src.Name);  // a copy shares nothing with another
}

TEST(BlockPool, AFreedBlockIsHandedOutAgain) {
    if (!engine::kBlockPoolOn) GTEST_SKIP() << "the sanitizer build gives every record its own allocation";
    auto a = Make({"a", 1, 0});
    Record* at = Addr(a);
    a.reset();
    auto b = Make({"b", 2, 0});
    EXPECT_EQ(Addr(b), at);
    EXPECT_EQ(b->Name, "b");
}

TEST(BlockPool, RecordsMayBeFreedAndMadeOnAnotherThread) {
    std::vector<std::shared_ptr<Record>> made;
    for (int i = 0; i < 500; ++i) made.push_back(Make({std::to_string(i), i, 0}));
    std::vector<std::shared_ptr<Record>> theirs;
    std::thread t([&] {
        made.clear();  // the blocks go to this thread's free list
        for (int i = 0; i < 500; ++i) theirs.push_back(Make({"t", i, 0}));
    });
    t.join();
    std::set<Record*> seen;
    for (const auto& r : theirs) EXPECT_TRUE(seen.insert(Addr(r)).second);
    auto mine = Make({"m", 0, 0});
    EXPECT_EQ(seen.count(Addr(mine)), 0u);
    theirs.clear();  // freed on this thread now: none may be lost or handed out twice
    std::vector<std::shared_ptr<Record>> again;
    for (int i = 0; i < 1000; ++i) {
        again.push_back(Make({"z", i, 0}));
        EXPECT_NE(Addr(again.back()), Addr(mine));
    }
    std::set<Record*> distinct;
    for (const auto& r : again) distinct.insert(Addr(r));
    EXPECT_EQ(distinct.size(), again.size());
}

TEST(BlockPool, BlocksFreedForAnotherThreadGoBackToIt) {
    if (!engine::kBlockPoolOn) GTEST_SKIP() << "the sanitizer build gives every record its own allocation";
    // the writer frees a loaded-over world: the main thread, which makes the next one, must get
    // those blocks back, not cut new slabs at every load
    for (int round = 0; round < 3; ++round) {
        std::vector<std::shared_ptr<Record>> made;
        for (int i = 0; i < 2000; ++i) made.push_back(Make({"r", i, 0}));
        std::set<Record*> freed;
        for (const auto& r : made) freed.insert(Addr(r));
        std::thread t([&] {
            engine::BlockPoolGivesBack shared;
            made.clear();
        });
        t.join();
        // this thread's own free list (earlier records) is used up first, then the shared one
        std::vector<std::shared_ptr<Record>> again;
        std::set<Record*> seen;
        for (int i = 0; i < 20000; ++i) {
            again.push_back(Make({"a", i, 0}));
            EXPECT_TRUE(seen.insert(Addr(again.back())).second);
        }
        size_t reused = 0;
        for (Record* p : seen) reused += freed.count(p);
        EXPECT_EQ(reused, freed.size()) << round;
    }
}

}  // namespace
