// The MS-NRBF writer and reader: every record kind, sharing, member lookup by name, and hostile
// input (truncations, bit flips, forged ids, counts and names).
#include "engine/Nrbf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "engine/NrbfTyped.h"
#include "support/NrbfDump.h"
#include "support/NrbfFixture.h"

using namespace engine::nrbf;
using namespace nrbftest;

namespace {

// Nested lists, to build a graph that shares them recursively.
struct Bomb {
    static constexpr const char* kSaveClass = "Bomb";
    std::vector<std::vector<std::vector<int>>> L;
    template <class V>
    void Fields(V& v) {
        v("L", L);
    }
};

std::string ChestBytes(const Chest& c) { return WriteRecord(c, TestSchema()); }

// Encodes a chest and lets the test reshape its root class before writing.
template <class Edit>
std::string EditedChestBytes(Edit edit) {
    Graph g;
    Encoder e(g, TestSchema());
    g.root = e.Encode(MakeChest()).ref;
    edit(g);
    return Write(g);
}

}  // namespace

TEST(Nrbf, TypedRoundTripKeepsEveryValue) {
    Chest in = MakeChest();
    std::string bytes = ChestBytes(in);
    Chest out;
    auto err = ReadRecord(bytes, TestSchema(), out);
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(DumpOf(out), DumpOf(in));
    EXPECT_EQ(out.Count, 42);
    EXPECT_EQ(out.Negative, -2147483647 - 1);
    EXPECT_EQ(out.Ratio, 0.1f);
    EXPECT_EQ(out.Label, "青城 label");
    EXPECT_EQ(out.Numbers, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(out.Gems.size(), 3u);
    EXPECT_EQ(out.Gems[1], nullptr);
    EXPECT_EQ(out.Missing, nullptr);
    EXPECT_EQ(out.ByTint.Keys(), (std::vector<Tint>{Tint::Blue, Tint::Red}));
    EXPECT_EQ(out.Tally.At(""), 2);
    EXPECT_EQ(out.Rows.At(1), (std::vector<int>{10, 11}));
    EXPECT_EQ(out.Stamp, in.Stamp);
    EXPECT_EQ(out.Inline.Name, "Opal");
    // Writing what was read gives the same bytes.
    EXPECT_EQ(ChestBytes(out), bytes);
}

TEST(Nrbf, SharedRecordIsWrittenOnceAndReadBackShared) {
    Chest in = MakeChest();
    std::string bytes = ChestBytes(in);
    // "Jade" is held in three places but stored once.
    size_t count = 0;
    for (size_t p = bytes.find("Jade"); p != std::string::npos; p = bytes.find("Jade", p + 1)) ++count;
    EXPECT_EQ(count, 1u);
    Chest out;
    ASSERT_FALSE(ReadRecord(bytes, TestSchema(), out));
    ASSERT_TRUE(out.Favourite);
    EXPECT_EQ(out.Favourite.get(), out.Gems[0].get());
    EXPECT_EQ(out.Favourite.get(), out.GemById.At(5).get());
    EXPECT_NE(out.Gems[2].get(), out.Gems[0].get());
    out.Gems[0]->Weight = 99;
    EXPECT_EQ(out.GemById.At(5)->Weight, 99);
}

TEST(Nrbf, EveryRecordKindRoundTrips) {
    // A hand-made graph using the record kinds the typed layer does not: object and string
    // arrays with runs of 1, 2..255 and 256+ nulls, boxed primitives, system classes without
    // members, class records repeated by id and a forward reference.
    Graph g;
    auto rootCls = std::make_shared<ClassInfo>(
        ClassInfo{"Orvale.Root",
                  "Lib",
                  {{"objs", {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}},
                   {"strs", {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}},
                   {"bytes", {BinaryType::PrimitiveArray, PrimitiveType::Byte, {}, {}}},
                   {"any", {BinaryType::Object, PrimitiveType::Int32, {}, {}}},
                   {"sys", {BinaryType::SystemClass, PrimitiveType::Int32, "System.Empty", {}}},
                   {"twin1", {BinaryType::Class, PrimitiveType::Int32, "Orvale.Pt", "Lib2"}},
                   {"twin2", {BinaryType::Class, PrimitiveType::Int32, "Orvale.Pt", "Lib2"}},
                   {"d", {BinaryType::Primitive, PrimitiveType::Double, {}, {}}},
                   {"s16", {BinaryType::Primitive, PrimitiveType::Int16, {}, {}}},
                   {"u64", {BinaryType::Primitive, PrimitiveType::UInt64, {}, {}}}}});
    auto ptCls = std::make_shared<ClassInfo>(
        ClassInfo{"Orvale.Pt", "Lib2", {{"x", {BinaryType::Primitive, PrimitiveType::Int32, {}, {}}}}});
    g.root = g.NewClass(rootCls);
    Object* objs = g.NewObjectArray({}, 1 + 1 + 2 + 300 + 1 + 1);
    objs->values[0] = Value::Int32(7);
    // [1] null, [2..3] null run of 2 is broken by value at 4: keep a run of exactly 1 at [1]
    objs->values[2] = Value::Bool(true);
    // [3..304] a run of 302 nulls
    objs->values[305] = Value::Of(g.root);  // a reference back to the root
    Object* strs = g.NewObjectArray({BinaryType::String, PrimitiveType::Int32, {}, {}}, 5);
    Object* shared = g.NewString("same");
    strs->values[0] = Value::Of(shared);
    strs->values[3] = Value::Of(shared);
    strs->values[4] = Value::Of(g.NewString("other"));
    Object* bytes = g.NewPrimitiveArray(PrimitiveType::Byte, 3, std::string("\x01\x02\xff", 3));
    Object* p1 = g.NewClass(ptCls);
    p1->values[0] = Value::Int32(1);
    Object* p2 = g.NewClass(ptCls);
    p2->values[0] = Value::Int32(2);
    g.root->values = {Value::Of(objs),
                      Value::Of(strs),
                      Value::Of(bytes),
                      Value::Int64(-5),
                      Value::Of(g.NewClass(std::make_shared<ClassInfo>(ClassInfo{"System.Empty", "", {}}))),
                      Value::Of(p1),
                      Value::Of(p2),
                      Value::Double(2.5),
                      Value::Prim(PrimitiveType::Int16, 0xFFFE),
                      Value::Prim(PrimitiveType::UInt64, ~0ull)};
    std::string first = Write(g);
    auto r = Read(first);
    ASSERT_TRUE(r.graph) << r.error;
    EXPECT_EQ(Write(*r.graph), first);
    const Object* root = r.graph->root;
    const Object* a = root->Member("objs")->ref;
    ASSERT_EQ(a->length, 306);
    EXPECT_EQ(a->values[0].AsInt32(), 7);
    EXPECT_TRUE(a->values[1].IsNull());
    EXPECT_TRUE(a->values[2].AsBool());
    EXPECT_TRUE(a->values[200].IsNull());
    EXPECT_EQ(a->values[305].ref, root);
    const Object* s = root->Member("strs")->ref;
    EXPECT_EQ(s->values[0].ref, s->values[3].ref);
    EXPECT_EQ(s->values[4].ref->raw, "other");
    EXPECT_EQ(std::string_view(root->Member("bytes")->ref->raw), std::string_view("\x01\x02\xff", 3));
    EXPECT_EQ(root->Member("any")->AsInt64(), -5);
    EXPECT_EQ(root->Member("twin1")->ref->cls, root->Member("twin2")->ref->cls);  // ClassWithId
    EXPECT_EQ(root->Member("twin2")->ref->values[0].AsInt32(), 2);
    EXPECT_EQ(root->Member("d")->AsDouble(), 2.5);
    // The record kinds written: short and long null runs, boxed primitive, class by id.
    EXPECT_NE(first.find(std::string("\x0d\x00", 1)), std::string::npos);
}

TEST(Nrbf, MembersAreFoundByName) {
    struct Case {
        const char* what;
        std::function<void(Graph&)> edit;
        std::function<void(const Chest&)> check;
    };
    auto rootCls = [](Graph& g) { return const_cast<ClassInfo*>(g.root->cls); };
    std::vector<Case> cases = {
        {"missing member keeps its default",
         [&](Graph& g) {
             ClassInfo* c = rootCls(g);
             int i = c->IndexOf("Count");
             c->members.erase(c->members.begin() + i);
             g.root->values.erase(g.root->values.begin() + i);
         },
         [](const Chest& c) {
             EXPECT_EQ(c.Count, 0);
             EXPECT_EQ(c.Label, "青城 label");
         }},
        {"members in another order",
         [&](Graph& g) {
             ClassInfo* c = rootCls(g);
             std::reverse(c->members.begin(), c->members.end());
             std::reverse(g.root->values.begin(), g.root->values.end());
         },
         [](const Chest& c) {
             EXPECT_EQ(c.Count, 42);
             EXPECT_EQ(c.Favourite.get(), c.Gems[0].get());
             EXPECT_EQ(c.Big, -1234567890123LL);
         }},
        {"unknown member is ignored",
         [&](Graph& g) {
             rootCls(g)->members.push_back({"Later", {BinaryType::String, PrimitiveType::Int32, {}, {}}});
             g.root->values.push_back(Value::Of(g.NewString("new")));
         },
         [](const Chest& c) { EXPECT_EQ(c.Count, 42); }},
        {"member of another kind keeps its default",
         [&](Graph& g) {
             ClassInfo* c = rootCls(g);
             int i = c->IndexOf("Label");
             c->members[i].type = {BinaryType::Primitive, PrimitiveType::Int32, {}, {}};
             g.root->values[i] = Value::Int32(5);
         },
         [](const Chest& c) {
             EXPECT_EQ(c.Label, "");
             EXPECT_EQ(c.Count, 42);
         }},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        Chest out;
        auto err = ReadRecord(EditedChestBytes(k.edit), TestSchema(), out);
        ASSERT_FALSE(err) << *err;
        k.check(out);
    }
}

TEST(Nrbf, ReadsAnotherLibraryName) {
    // A file written by another module name or version of the game still loads.
    Schema other{"Orvale.", "Game2, Version=3.1.0.0, Culture=neutral, PublicKeyToken=null"};
    std::string bytes = WriteRecord(MakeChest(), other);
    Chest out;
    auto err = ReadRecord(bytes, TestSchema(), out);
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(out.Favourite->Name, "Jade");
}

TEST(Nrbf, StripAssemblyNames) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Orvale.DRen", "Orvale.DRen"},
        {"System.Collections.Generic.List`1[[Orvale.R, a, Version=0.0.0.0, Culture=neutral, "
         "PublicKeyToken=null]]",
         "System.Collections.Generic.List`1[[Orvale.R]]"},
        {"System.Collections.Generic.Dictionary`2[[System.Int32, "
         "mscorlib],[System.Collections.Generic.List`1[[System."
         "Int32, mscorlib, Version=4.0.0.0]], mscorlib, Version=4.0.0.0]]",
         "System.Collections.Generic.Dictionary`2[[System.Int32],[System.Collections.Generic.List`1[[System."
         "Int32]]]]"},
        {"System.Collections.Generic.KeyValuePair`2[[System.Int32, mscorlib],[Orvale.R, a]][]",
         "System.Collections.Generic.KeyValuePair`2[[System.Int32],[Orvale.R]][]"},
        {"Broken`1[[A, b", "Broken`1[[A, b"},
    };
    for (auto& c : cases) EXPECT_EQ(StripAssemblyNames(c.in), c.out) << c.in;
}

// ---------------------------------------------------------------------------------------------
// Hostile input

namespace {

std::string Le32(int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}
std::string Header(int32_t root = 1) {
    return std::string(1, '\0') + Le32(root) + Le32(-1) + Le32(1) + Le32(0);
}
std::string Lps(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }
// A system class record with one Int32 member "x".
std::string SysClass(int32_t id, const std::string& name, int32_t x) {
    return std::string(1, '\x04') + Le32(id) + Lps(name) + Le32(1) + Lps("x") + std::string("\x00\x08", 2) +
           Le32(x);
}
const std::string kEnd = "\x0b";

}  // namespace

TEST(Nrbf, GraphsMoveWithTheirObjects) {
    // A graph handed on keeps its objects and their arena; the graph it replaces goes whole, and
    // a graph moved from can be filled again.
    const std::string bytes = ChestBytes(MakeChest());
    const std::string expected = Write(*Read(bytes).graph);
    auto first = Read(bytes);
    auto second = Read(bytes);
    ASSERT_TRUE(first.graph && second.graph);
    Graph g = std::move(*first.graph);
    EXPECT_EQ(Write(g), expected);
    g = std::move(*second.graph);
    EXPECT_EQ(Write(g), expected);
    Graph& emptied = *first.graph;
    EXPECT_EQ(emptied.ObjectCount(), 0u);
    EXPECT_EQ(emptied.root, nullptr);
    emptied.root = emptied.NewClass(std::make_shared<ClassInfo>(ClassInfo{"System.Empty", "", {}}));
    EXPECT_EQ(emptied.ObjectCount(), 1u);
    EXPECT_FALSE(Write(emptied).empty());
    Chest out;
    EXPECT_FALSE(ReadRecord(bytes, TestSchema(), out));
    EXPECT_EQ(out.Count, MakeChest().Count);
}

namespace {

struct ForgedCase {
    const char* what;
    std::string bytes;
};

// Streams no writer makes, each with one fault a reader must refuse.
std::vector<ForgedCase> ForgedStreams() {
    using Case = ForgedCase;
    // Object 1 with one object member "r" holding the given value record.
    auto withRef = [](const std::string& value) {
        return Header() + std::string(1, '\x04') + Le32(1) + Lps("S") + Le32(1) + Lps("r") +
               std::string("\x02", 1) + value;
    };
    std::vector<Case> cases = {
        {"empty", ""},
        {"no header", SysClass(1, "S", 1) + kEnd},
        {"no message end", Header() + SysClass(1, "S", 1)},
        {"unknown record kind", Header() + "\x2a" + kEnd},
        {"method call record", Header() + "\x15" + kEnd},
        {"duplicate object id", Header() + SysClass(1, "S", 1) + SysClass(1, "S", 2) + kEnd},
        {"dangling reference", withRef("\x09" + Le32(77)) + kEnd},
        {"root missing", Header(5) + SysClass(1, "S", 1) + kEnd},
        {"root is a string", Header(1) + "\x06" + Le32(1) + Lps("x") + kEnd},
        {"string longer than the file", Header() + "\x06" + Le32(2) + "\xff\xff\xff\x07" + "abc" + kEnd},
        {"member count beyond the file", Header() + "\x04" + Le32(1) + Lps("S") + Le32(0x7fffffff) + kEnd},
        {"negative array length", Header() + SysClass(1, "S", 1) + "\x10" + Le32(2) + Le32(-1) + kEnd},
        {"primitive array beyond the file",
         Header() + SysClass(1, "S", 1) + "\x0f" + Le32(2) + Le32(0x10000000) + "\x08" + kEnd},
        {"huge object array of nulls", Header() + SysClass(1, "S", 1) + "\x10" + Le32(2) + Le32(0x7fffffff) +
                                           "\x0e" + Le32(0x7fffffff) + kEnd},
        {"null run overruns its array",
         Header() + SysClass(1, "S", 1) + "\x10" + Le32(2) + Le32(3) + "\x0d\x04" + kEnd},
        {"zero null run",
         Header() + SysClass(1, "S", 1) + "\x10" + Le32(2) + Le32(3) + std::string("\x0d\x00", 2) + kEnd},
        {"null run in a member", withRef(std::string("\x0d\x02", 2)) + kEnd},
        {"class id before its metadata", Header() + "\x01" + Le32(1) + Le32(9) + kEnd},
        {"unknown library", Header() + "\x05" + Le32(1) + Lps("C") + Le32(0) + Le32(3) + kEnd},
        {"duplicate library id",
         Header() + "\x0c" + Le32(2) + Lps("L") + "\x0c" + Le32(2) + Lps("M") + SysClass(1, "S", 1) + kEnd},
        {"unsupported primitive",
         Header() + "\x04" + Le32(1) + Lps("S") + Le32(1) + Lps("x") + std::string("\x00\x12", 2) + kEnd},
        {"unknown member type",
         Header() + "\x04" + Le32(1) + Lps("S") + Le32(1) + Lps("x") + std::string("\x09", 1) + kEnd},
        {"reference to an inline value", Header() + "\x04" + Le32(1) + Lps("S") + Le32(2) + Lps("a") +
                                             Lps("b") + std::string("\x02\x02", 2) + SysClass(-3, "V", 1) +
                                             "\x09" + Le32(-3) + kEnd},
        {"forward reference to an inline value", Header() + "\x04" + Le32(1) + Lps("S") + Le32(2) + Lps("a") +
                                                     Lps("b") + std::string("\x02\x02", 2) + "\x09" +
                                                     Le32(-3) + SysClass(-3, "V", 1) + kEnd},
        {"root is an inline value", Header(2) + "\x04" + Le32(1) + Lps("S") + Le32(1) + Lps("r") +
                                        std::string("\x02", 1) + SysClass(2, "V", 1) + kEnd},
        {"multi-dimensional array", Header() + SysClass(1, "S", 1) + "\x07" + Le32(2) + "\x02" + Le32(2) +
                                        Le32(1) + Le32(1) + "\x00\x08" + kEnd},
        {"bad version",
         std::string(1, '\0') + Le32(1) + Le32(-1) + Le32(2) + Le32(0) + SysClass(1, "S", 1) + kEnd},
    };
    // Nesting of inline records is bounded.
    std::string deep = Header();
    int depth = 100000;
    for (int i = 0; i < depth; ++i)
        deep += std::string(1, '\x04') + Le32(i + 1) + Lps("N") + Le32(1) + Lps("n") + std::string("\x02", 1);
    deep += "\x0a" + kEnd;
    cases.push_back({"records nested too deeply", deep});
    return cases;
}

}  // namespace

TEST(Nrbf, RefusesForgedStreams) {
    for (auto& c : ForgedStreams()) {
        auto r = Read(c.bytes);
        EXPECT_FALSE(r.graph) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
    }
}

TEST(Nrbf, RefusesClassesOutsideTheAllowList) {
    Chest out;
    out.Count = 9;
    // A stream whose root is another game class.
    std::string bytes = WriteRecord(Gem{1, "x", 0, Tint::Red, {}}, TestSchema());
    auto err = ReadRecord(bytes, TestSchema(), out);
    ASSERT_TRUE(err);
    EXPECT_EQ(out.Count, 9);  // untouched
    // A class the game does not have, hidden in a list's element type.
    std::string hostile = ChestBytes(MakeChest());
    size_t p = hostile.find("Orvale.Gem");
    ASSERT_NE(p, std::string::npos);
    hostile.replace(p, 10, "Orvale.Gum");
    err = ReadRecord(hostile, TestSchema(), out);
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("not allowed"), std::string::npos) << *err;
    EXPECT_EQ(out.Count, 9);
}

TEST(Nrbf, RefusesRecordCyclesAndExpansion) {
    // A record that refers to itself cannot come from the game; the decode fails as a whole.
    Graph g;
    Encoder e(g, TestSchema());
    Link l{1, nullptr};
    g.root = e.Encode(l).ref;
    g.root->values[1] = Value::Of(g.root);
    Link out;
    auto err = ReadRecord(Write(g), TestSchema(), out);
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("cycle"), std::string::npos) << *err;

    // Lists shared recursively: a few kilobytes that would decode into a billion numbers.
    Graph b;
    Encoder be(b, TestSchema());
    Bomb bomb;
    bomb.L.assign(1, std::vector<std::vector<int>>(1, std::vector<int>(1000, 1)));
    b.root = be.Encode(bomb).ref;
    Object* outer = b.root->values[0].ref->values[0].ref;  // _items of the outer list
    Object* middle = outer->values[0].ref;
    Object* midItems = middle->values[0].ref;
    Object* inner = midItems->values[0].ref;
    std::vector<Value> many(1000, Value::Of(inner));
    midItems->values.assign(many.begin(), many.end());
    midItems->length = 1000;
    middle->values[1] = Value::Int32(1000);
    outer->values.assign(1000, Value::Of(middle));
    outer->length = 1000;
    b.root->values[0].ref->values[1] = Value::Int32(1000);
    std::string bombBytes = Write(b);
    EXPECT_LT(bombBytes.size(), 20000u);
    Bomb bout;
    err = ReadRecord(bombBytes, TestSchema(), bout);
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("expands"), std::string::npos) << *err;
}

TEST(Nrbf, DamagedStreamsFailCleanlyOrLoad) {
    const std::string good = ChestBytes(MakeChest());
    int loaded = 0, failed = 0;
    // Every truncation.
    for (size_t n = 0; n < good.size(); ++n) {
        Chest out;
        out.Count = -1;
        auto err = ReadRecord(std::string_view(good).substr(0, n), TestSchema(), out);
        ASSERT_TRUE(err) << "truncated at " << n;
        ASSERT_EQ(out.Count, -1);
    }
    // Thousands of bit flips and byte changes, one to three at a time.
    std::mt19937 rng(12345);
    for (int i = 0; i < 6000; ++i) {
        std::string bad = good;
        int edits = 1 + i % 3;
        for (int k = 0; k < edits; ++k) {
            size_t pos = rng() % bad.size();
            if (i % 2)
                bad[pos] = static_cast<char>(bad[pos] ^ (1 << (rng() % 8)));
            else
                bad[pos] = static_cast<char>(rng());
        }
        Chest out;
        if (ReadRecord(bad, TestSchema(), out))
            ++failed;
        else
            ++loaded;
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(loaded, 0);
}

// A read that only checks the stream, against the read that builds the graph.

namespace {

bool SameValue(const Value& a, const Value& b) {
    return a.kind == b.kind && a.prim == b.prim && a.bits == b.bits;
}

// Both fail with the same error, or both read, with the same trailing bytes and the root's member
// as the graph holds it.
::testing::AssertionResult CheckAgreesWithRead(std::string_view bytes, const ReadOptions& options,
                                               std::string_view member) {
    ReadResult read = Read(bytes, options);
    CheckResult check = Check(bytes, options, member);
    if (check.ok != read.graph.has_value())
        return ::testing::AssertionFailure() << "check " << (check.ok ? "reads" : "fails: " + check.error)
                                             << "; read " << (read.graph ? "reads" : "fails: " + read.error);
    if (!check.ok) {
        if (check.error != read.error)
            return ::testing::AssertionFailure() << "check: " << check.error << "; read: " << read.error;
        return ::testing::AssertionSuccess();
    }
    if (check.trailingBytes != read.trailingBytes)
        return ::testing::AssertionFailure()
               << "trailing bytes " << check.trailingBytes << " against " << read.trailingBytes;
    const Value* held = read.graph->root->Member(member);
    if (held == nullptr) {
        if (check.rootMember)
            return ::testing::AssertionFailure() << "the check finds a member the root lacks";
        return ::testing::AssertionSuccess();
    }
    if (!check.rootMember || !SameValue(*check.rootMember, *held))
        return ::testing::AssertionFailure() << "the check's root member differs from the graph's";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Nrbf, CheckRefusesWhatReadRefusesWithTheSameError) {
    for (auto& c : ForgedStreams()) {
        CheckResult check = Check(c.bytes, {}, "x");
        EXPECT_FALSE(check.ok) << c.what;
        EXPECT_FALSE(check.rootMember) << c.what;
        EXPECT_TRUE(CheckAgreesWithRead(c.bytes, {}, "x")) << c.what;
    }
    // The allow-list: a class the game lacks in a list's element type, in a record's class, and a
    // root of another class.
    const ReadOptions chestOnly = OptionsFor<Chest>(TestSchema());
    std::string good = ChestBytes(MakeChest());
    std::string elementClass = good;
    elementClass.replace(elementClass.find("Orvale.Gem"), 10, "Orvale.Gum");
    std::string recordClass = good;
    size_t last = recordClass.rfind("Orvale.Gem");
    ASSERT_NE(last, good.find("Orvale.Gem"));
    recordClass.replace(last, 10, "Orvale.Gum");
    const std::string otherRoot = WriteRecord(Gem{1, "x", 0, Tint::Red, {}}, TestSchema());
    for (const std::string* bytes : {&elementClass, &recordClass}) {
        EXPECT_FALSE(Check(*bytes, chestOnly, "Count").ok);
        EXPECT_TRUE(CheckAgreesWithRead(*bytes, chestOnly, "Count"));
    }
    const ReadOptions gemOnly = OptionsFor<Gem>(TestSchema());
    EXPECT_FALSE(Check(good, gemOnly, "Count").ok);
    EXPECT_TRUE(CheckAgreesWithRead(good, gemOnly, "Count"));
    EXPECT_TRUE(Check(otherRoot, gemOnly, "Count").ok);
}

TEST(Nrbf, CheckFindsTheRootsMember) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* member;
        std::optional<Value> expected;
        size_t trailing = 0;
    };
    const std::string chest = ChestBytes(MakeChest());
    const Value ref{Value::Kind::Ref, PrimitiveType::Null, 0, nullptr};
    Case cases[] = {
        {"a number", chest, "Count", Value::Int32(42)},
        {"the lowest number", chest, "Negative", Value::Int32(-2147483647 - 1)},
        {"a text", chest, "Label", ref},
        {"a null record", chest, "Missing", Value::Null()},
        {"a member the root lacks", chest, "Nothing", std::nullopt},
        {"nothing asked", chest, "", std::nullopt},
        {"bytes after the end", chest + "tail", "Count", Value::Int32(42), 4},
        // The root is the object the header names, not the first class record.
        {"root after another object", Header(2) + SysClass(1, "S", 5) + SysClass(2, "S", 7) + kEnd, "x",
         Value::Int32(7)},
        {"a member of an inline value is not the root's",
         Header(1) + "\x04" + Le32(1) + Lps("S") + Le32(2) + Lps("r") + Lps("x") +
             std::string("\x02\x00\x08", 3) + SysClass(-2, "V", 9) + Le32(3) + kEnd,
         "x", Value::Int32(3)},
    };
    for (auto& c : cases) {
        CheckResult check = Check(c.bytes, {}, c.member);
        ASSERT_TRUE(check.ok) << c.what << ": " << check.error;
        EXPECT_EQ(check.trailingBytes, c.trailing) << c.what;
        ASSERT_EQ(check.rootMember.has_value(), c.expected.has_value()) << c.what;
        if (c.expected) {
            EXPECT_TRUE(SameValue(*check.rootMember, *c.expected)) << c.what;
        }
        EXPECT_TRUE(CheckAgreesWithRead(c.bytes, {}, c.member)) << c.what;
    }
}

TEST(Nrbf, CheckAgreesWithReadOnDamagedStreams) {
    const ReadOptions options = OptionsFor<Chest>(TestSchema());
    const std::string good = ChestBytes(MakeChest());
    for (size_t n = 0; n <= good.size(); ++n)
        ASSERT_TRUE(CheckAgreesWithRead(std::string_view(good).substr(0, n), options, "Count"))
            << "cut at " << n;
    std::mt19937 rng(777);
    int reads = 0, fails = 0;
    for (int i = 0; i < 6000; ++i) {
        std::string bad = good;
        for (int k = 0, edits = 1 + i % 3; k < edits; ++k) {
            size_t pos = rng() % bad.size();
            if (i % 2)
                bad[pos] = static_cast<char>(bad[pos] ^ (1 << (rng() % 8)));
            else
                bad[pos] = static_cast<char>(rng());
        }
        ASSERT_TRUE(CheckAgreesWithRead(bad, options, i % 4 ? "Count" : "Label")) << "edit " << i;
        (Check(bad, options).ok ? reads : fails) += 1;
    }
    // Both outcomes are met, or the comparison proves little.
    EXPECT_GT(reads, 100);
    EXPECT_GT(fails, 100);
}

TEST(Nrbf, RootFieldsTakeDefaultsAndCommitOnlyOnSuccess) {
    // The saved world's way: members under mapped names, defaults for missing ones, and no
    // field touched unless the whole stream decodes.
    auto upper = [](std::string_view n) { return "M_" + std::string(n); };
    int a = 1, b = 2;
    std::string text = "kept";
    std::string bytes = WriteFields(
        "Box",
        [&](auto& v) {
            v("A", a);
            v("Text", text);
        },
        upper, TestSchema());
    a = 10, b = 20, text = "x";
    auto err = ReadFields(
        bytes, "Box",
        [&](auto& v) {
            v("A", a, -1);
            v("B", b, 77);
            v("Text", text);
            v("C", b);
        },
        upper, TestSchema());
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 77);  // missing: its default; the later "C" without default changes nothing
    EXPECT_EQ(text, "kept");
    // A damaged stream changes nothing.
    a = 5;
    for (size_t n : {bytes.size() / 2, bytes.size() - 1}) {
        err = ReadFields(
            std::string_view(bytes).substr(0, n), "Box", [&](auto& v) { v("A", a, -1); }, upper,
            TestSchema());
        EXPECT_TRUE(err);
        EXPECT_EQ(a, 5);
    }
    // Another root class is refused.
    EXPECT_TRUE(ReadFields(
        bytes, "Crate", [&](auto& v) { v("A", a, -1); }, upper, TestSchema()));
    EXPECT_EQ(a, 5);
}

TEST(Nrbf, LocalDateTimeConvertsToTicks) {
    engine::LocalDateTime t{2020, 1, 2, 3, 4, 5, 4};
    DateTime d = ToDateTime(t);
    // The value Mono writes for new DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind.Local).
    EXPECT_EQ(d.raw, 0x88d78f306d3b0080ull);
    auto back = FromDateTime(d);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->year, 2020);
    EXPECT_EQ(back->day, 2);
    EXPECT_EQ(back->second, 5);
    EXPECT_EQ(back->dayOfWeek, 4);  // a Thursday
    EXPECT_EQ(FromDateTime(DateTime::Make(0, 2))->year, 1);
    EXPECT_FALSE(FromDateTime(DateTime::Make(3155378976000000000LL, 2)));
}

#include "engine/NrbfStream.h"

TEST(Nrbf, StreamWriterGivesTheGraphWritersBytes) {
    Chest big = MakeChest();
    for (int i = 0; i < 300; ++i) {
        big.Gems.push_back(i % 3 ? nullptr : std::make_shared<Gem>(Gem{i, "g", 1.0f * i, Tint::Gold, {i}}));
        big.Tally.Add("k" + std::to_string(i), i);
        big.Words.push_back(i % 2 ? "" : "w");
    }
    for (const Chest& c : {Chest{}, MakeChest(), big}) {
        EXPECT_EQ(StreamRecord(c, TestSchema()), WriteRecord(c, TestSchema()));
        auto fields = [&](auto& v) { const_cast<Chest&>(c).Fields(v); };
        auto names = [](std::string_view n) { return "x" + std::string(n); };
        EXPECT_EQ(StreamFields("Vault", fields, names, TestSchema()),
                  WriteFields("Vault", fields, names, TestSchema()));
    }
}

TEST(Nrbf, StreamWritersSharedIdsSurviveGrowthAndErasing) {
    // Enough records to grow the table several times; ids taken out again (a cached part that
    // turned out not to fit undoes its own) leave every other id findable and the erased ones new
    // again, whatever growth happened in between. Adjacent records share runs of the table.
    std::vector<int> records(20000);
    PointerIds ids;
    for (size_t every : {2, 3, 7}) {
        SCOPED_TRACE(every);
        ids.Clear();
        for (size_t i = 0; i < records.size(); ++i)
            ASSERT_EQ(ids.Insert(&records[i], static_cast<int32_t>(i) + 1),
                      std::make_pair(int32_t(i) + 1, true));
        auto erased = [&](size_t i) { return i >= 15000 || i % every == 0; };
        for (size_t i = 0; i < records.size(); ++i)
            if (erased(i)) ids.Erase(&records[i]);
        for (size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            auto [id, fresh] = ids.Insert(&records[i], -7);
            if (!erased(i))
                ASSERT_EQ(std::make_pair(id, fresh), std::make_pair(int32_t(i) + 1, false));
            else
                ASSERT_EQ(std::make_pair(id, fresh), std::make_pair(int32_t{-7}, true));
        }
    }
}

TEST(Nrbf, StreamWriterWithACacheGivesAFullEncodingsBytesAsTheValuesChange) {
    // The parts kept from one stream to the next are copied only where they are as they were; the
    // changes include texts edited in place (same length, same buffer), shared records met first
    // elsewhere than before (their ids and bodies move), and records that go and come.
    Chest c = MakeChest();
    StreamCache cache;
    std::mt19937 rng(3);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    std::vector<std::shared_ptr<Gem>> pool;
    // names too long to sit inside the record: an edit in place leaves the record's memory as it was
    for (int i = 0; i < 6; ++i)
        pool.push_back(std::make_shared<Gem>(Gem{i, "a gem of many facets", 1.5f * i, Tint::Blue, {i}}));
    const std::vector<std::function<void()>> changes = {
        [&] { c.Count = static_cast<int>(rng()); },
        [&] { c.Label = pick(2) ? "abc" : "xyz"; },
        [&] { c.Gems.push_back(pick(4) ? pool[pick(pool.size())] : nullptr); },
        [&] {
            if (!c.Gems.empty()) c.Gems.erase(c.Gems.begin() + static_cast<long>(pick(c.Gems.size())));
        },
        [&] { std::reverse(c.Gems.begin(), c.Gems.end()); },
        [&] { c.GemById.Set(static_cast<int>(pick(5)), pool[pick(pool.size())]); },
        [&] { c.GemById.Remove(static_cast<int>(pick(5))); },
        [&] { pool[pick(pool.size())]->Name[0] = static_cast<char>('a' + pick(26)); },
        [&] { pool[pick(pool.size())]->Marks.push_back(static_cast<int>(pick(9))); },
        [&] { pool[pick(pool.size())]->Colour = static_cast<Tint>(pick(3)); },
        [&] { c.Favourite = pick(3) ? pool[pick(pool.size())] : nullptr; },
        [&] { c.Words.push_back(pick(2) ? engine::Text("w") : engine::Text::Null()); },
        [&] { c.Tally.Set("k" + std::to_string(pick(4)), static_cast<int>(pick(50))); },
        [&] { c.Rows.Set(static_cast<int>(pick(3)), {static_cast<int>(pick(7))}); },
        [&] { c.Inline.Name = pick(2) ? "in" : "on"; },
        [&] { c.Tints.push_back(static_cast<Tint>(pick(3))); },
        [&] {
            pool[pick(pool.size())] = std::make_shared<Gem>(Gem{99, "new", 0, Tint::Red, {}});
        },
    };
    auto fields = [&](auto& v) { c.Fields(v); };
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        changes[pick(changes.size())]();
        ASSERT_EQ(StreamFields("Vault", fields, {}, TestSchema(), 1 << 10, &cache),
                  WriteFields("Vault", fields, {}, TestSchema()));
    }
    // nothing changed: every part is copied
    ASSERT_EQ(StreamFields("Vault", fields, {}, TestSchema(), 1 << 10, &cache),
              WriteFields("Vault", fields, {}, TestSchema()));
    EXPECT_EQ(cache.Encoded(), 0u);
    EXPECT_GT(cache.Reused(), 20u);
    // one list of one record grows: the list's header and elements, and the record that holds it
    // (its memory changed), are encoded again
    c.Inline.Marks.push_back(5);
    ASSERT_EQ(StreamFields("Vault", fields, {}, TestSchema(), 1 << 10, &cache),
              WriteFields("Vault", fields, {}, TestSchema()));
    EXPECT_LE(cache.Encoded(), 3u);
}

namespace {
// A record whose slot always holds a record, and one that may be empty.
struct Slots {
    static constexpr const char* kSaveClass = "Slots";
    std::shared_ptr<Gem> Always = std::make_shared<Gem>();
    std::shared_ptr<Gem> Maybe;
    template <class V>
    void Fields(V& v) {
        v("Always", Always);
        v("Maybe", Maybe);
    }
};
}  // namespace

TEST(Nrbf, NullNeverEmptiesASlotThatHoldsARecord) {
    Slots s;
    s.Always = nullptr;  // as a damaged or foreign file would have it
    s.Maybe = std::make_shared<Gem>(Gem{3, "x", 0, Tint::Red, {}});
    Slots out;
    ASSERT_FALSE(ReadRecord(WriteRecord(s, TestSchema()), TestSchema(), out));
    ASSERT_TRUE(out.Always);
    EXPECT_EQ(out.Always->Id, 0);
    ASSERT_TRUE(out.Maybe);
    Slots none;
    none.Maybe = nullptr;
    ASSERT_FALSE(ReadRecord(WriteRecord(none, TestSchema()), TestSchema(), out));
    EXPECT_FALSE(out.Maybe);
}

TEST(Nrbf, SpareCapacityOfAListOfAnEnumerationHoldsZeroValuesAsDotNetWrites) {
    // A list's spare capacity holds the element type's default: null for texts and records, 0 for
    // numbers, and for an enumeration a value object of 0 (never null: .NET has no null there).
    Chest c;
    c.Tints = {Tint::Gold, Tint::Blue};  // capacity 4
    for (const std::string& bytes : {WriteRecord(c, TestSchema()), StreamRecord(c, TestSchema())}) {
        auto r = Read(bytes);
        ASSERT_TRUE(r.graph) << r.error;
        const Value* tints = r.graph->root->Member("Tints");
        ASSERT_TRUE(tints && tints->ref);
        const Object* items = tints->ref->Member("_items")->ref;
        ASSERT_EQ(items->length, 4);
        std::vector<int> values;
        for (const Value& v : items->values) {
            ASSERT_TRUE(v.ref && v.ref->IsClass()) << "a null slot";
            EXPECT_EQ(v.ref->cls->name, "Orvale.Tint");
            values.push_back(v.ref->Member("value__")->AsInt32());
        }
        EXPECT_EQ(values, (std::vector<int>{7, 2, 0, 0}));
        Chest back;
        ASSERT_FALSE(ReadRecord(bytes, TestSchema(), back));
        EXPECT_EQ(back.Tints, c.Tints);
    }
}

TEST(Nrbf, ATextThatIsNullInTheStreamStaysNullThroughALoadAndASave) {
    // A .NET writer leaves a text member that was never set as null: Jade's name, and the second
    // of the chest's words. Read and written again, they are null again, and "" stays "".
    std::string edited = EditedChestBytes([](Graph& g) {
        for (const Object& o : g.Objects()) {
            if (!o.IsClass() || o.cls->name != "Orvale.Gem") continue;
            auto& name = const_cast<Value&>(*o.Member("Name"));
            if (name.ref && name.ref->raw == "Jade") name = Value::Null();
        }
        const Object* words = g.root->Member("Words")->ref->Member("_items")->ref;
        const_cast<Object*>(words)->values[1] = Value::Null();
    });
    Chest back;
    ASSERT_FALSE(ReadRecord(edited, TestSchema(), back));
    EXPECT_EQ(back.Gems[0]->Name, "");  // the game reads a null text as an empty one
    EXPECT_TRUE(back.Gems[0]->Name.IsNull());
    EXPECT_FALSE(back.Words[0].IsNull());
    EXPECT_TRUE(back.Words[1].IsNull());
    EXPECT_TRUE(WriteRecord(back, TestSchema()) == edited);
    EXPECT_TRUE(StreamRecord(back, TestSchema()) == edited);
    // Anything given to the text makes it a text again.
    back.Gems[0]->Name = "";
    EXPECT_FALSE(back.Gems[0]->Name.IsNull());
    EXPECT_NE(DumpOf(back).find("Name=s,"), std::string::npos);
}
