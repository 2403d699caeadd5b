#include "engine/Dic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Dic;

namespace {
std::vector<int> keys(const Dic<int, std::string>& d) { return d.Keys(); }
}  // namespace

TEST(Dic, GrowingMapEnumeratesInInsertionOrder) {
    Dic<int, std::string> d;
    for (int k : {5, 3, 9, 1}) d.Add(k, std::to_string(k));
    EXPECT_EQ(keys(d), (std::vector<int>{5, 3, 9, 1}));
    EXPECT_EQ(d.First().first, 5);
}

TEST(Dic, NewEntryTakesSlotOfMostRecentlyRemoved) {
    struct Case {
        std::vector<int> add, remove, addAfter, expected;
    };
    std::vector<Case> cases = {
        // one removal: the new key lands where the removed one was
        {{1, 2, 3}, {2}, {7}, {1, 7, 3}},
        // two removals: last removed is reused first, then the one before
        {{1, 2, 3, 4}, {2, 4}, {7, 8}, {1, 8, 3, 7}},
        // more additions than free slots: the rest go last
        {{1, 2, 3}, {1}, {7, 8, 9}, {7, 2, 3, 8, 9}},
        // removing the first key changes which key is first
        {{4, 5}, {4}, {}, {5}},
        // re-adding the removed key puts it back in its old slot
        {{4, 5, 6}, {4}, {4}, {4, 5, 6}},
    };
    for (const auto& c : cases) {
        Dic<int, std::string> d;
        for (int k : c.add) d.Add(k, "a");
        for (int k : c.remove) EXPECT_TRUE(d.Remove(k));
        for (int k : c.addAfter) d.Add(k, "b");
        EXPECT_EQ(keys(d), c.expected);
        EXPECT_EQ(d.Count(), static_cast<int>(c.expected.size()));
    }
}

TEST(Dic, ReplacingAValueKeepsItsSlotAndDuplicateAddIsRefused) {
    Dic<std::string, int> d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Set("a", 10);
    d["c"] = 3;
    EXPECT_FALSE(d.Add("b", 20));
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(d.At("a"), 10);
    EXPECT_EQ(d.At("b"), 2);
}

TEST(Dic, AbsentKeysAndClear) {
    Dic<int, int> d;
    int out = -1;
    EXPECT_FALSE(d.TryGetValue(1, out));
    EXPECT_EQ(out, -1);
    EXPECT_EQ(d.Find(1), nullptr);
    EXPECT_EQ(d.GetOr(1, 42), 42);
    EXPECT_FALSE(d.Remove(1));
    EXPECT_THROW(d.At(1), std::out_of_range);
    d.Add(1, 1);
    d.Add(2, 2);
    d.Remove(1);
    d.Clear();
    d.Add(3, 3);
    d.Add(4, 4);
    // after Clear no stale free slot is reused
    EXPECT_EQ(d.Keys(), (std::vector<int>{3, 4}));
}
