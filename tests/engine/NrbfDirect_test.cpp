// The direct read of a stream into records: shared records come back shared, and what the graph
// path refuses (a cycle of records, a record read as two types) it refuses too.
#include "engine/NrbfDirect.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ArrivingFile.h"
#include "support/EngineFixture.h"
#include "support/NrbfFixture.h"

using namespace engine::nrbf;

namespace {

// A record that can reach itself.
struct Knot {
    static constexpr const char* kSaveClass = "Knot";
    int Id = 0;
    std::shared_ptr<Knot> Next;
    std::vector<std::shared_ptr<Knot>> Ties;
    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("Next", Next);
        v("Ties", Ties);
    }
};

struct Root {
    std::shared_ptr<Knot> A, B;
    template <class V>
    void Fields(V& v) {
        v("A", A);
        v("B", B);
    }
};

// The root's stream, with the graph reshaped by `edit` before it is written.
template <class Edit>
std::string Bytes(Root& root, Edit edit) {
    Graph g;
    Encoder e(g, nrbftest::TestSchema());
    g.root =
        e.EncodeClass(nrbftest::TestSchema().classPrefix + "Root", false, [&](auto& v) { root.Fields(v); });
    edit(g);
    return Write(g);
}

struct Outcome {
    bool graph = false, direct = false;
    Root byGraph, byDirect;
};

Outcome ReadBoth(const std::string& bytes) {
    Outcome o;
    auto fieldsOf = [](Root& r) { return [&r](auto& v) { r.Fields(v); }; };
    auto g = ReadFieldsDeferred(bytes, "Root", fieldsOf(o.byGraph), {}, nrbftest::TestSchema());
    o.graph = g.ok();
    g.Commit();
    auto d = direct::ReadFieldsDeferred(bytes, "Root", fieldsOf(o.byDirect), {}, nrbftest::TestSchema());
    o.direct = d.has_value();
    if (d) d->Commit();
    return o;
}

Object* Member(Object* o, const char* name) {
    return o->values[static_cast<size_t>(o->cls->IndexOf(name))].ref;
}
void SetMember(Object* o, const char* name, Object* to) {
    o->values[static_cast<size_t>(o->cls->IndexOf(name))] = Value::Of(to);
}

// A diamond: both roots and a tie reach one record, which is read once and held three times.
Root Diamond() {
    auto shared = std::make_shared<Knot>();
    shared->Id = 3;
    Root root;
    root.A = std::make_shared<Knot>();
    root.A->Id = 1;
    root.A->Next = shared;
    root.B = std::make_shared<Knot>();
    root.B->Id = 2;
    root.B->Ties = {shared, root.A};
    return root;
}

void ExpectDiamond(const Root& r) {
    ASSERT_TRUE(r.A && r.B && r.A->Next);
    EXPECT_EQ(r.A->Next->Id, 3);
    ASSERT_EQ(r.B->Ties.size(), 2u);
    EXPECT_EQ(r.B->Ties[0], r.A->Next);
    EXPECT_EQ(r.B->Ties[1], r.A);
}

TEST(NrbfDirect, SharedRecordsComeBackSharedWithoutCycles) {
    Root root = Diamond();
    Outcome o = ReadBoth(Bytes(root, [](Graph&) {}));
    ASSERT_TRUE(o.graph && o.direct) << "gave up at line " << direct::GaveUpAt();
    ExpectDiamond(o.byDirect);
}

TEST(NrbfDirect, WhatTheGraphRefusesIsNotReadDirectly) {
    struct Case {
        const char* what;
        std::function<void(Graph&)> edit;
    };
    const Case cases[] = {
        {"a record that is its own next",
         [](Graph& g) { SetMember(Member(g.root, "A"), "Next", Member(g.root, "A")); }},
        {"two records that are each other's next",
         [](Graph& g) {
             Object* a = Member(g.root, "A");
             SetMember(Member(a, "Next"), "Next", a);
         }},
        {"a cycle through a list",
         [](Graph& g) {
             Object* a = Member(g.root, "A");
             Object* items = Member(Member(Member(a, "Next"), "Ties"), "_items");
             items->values[0] = Value::Of(a);
         }},
        {"a record read as a list",
         [](Graph& g) { SetMember(Member(g.root, "B"), "Ties", Member(g.root, "A")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Root root;
        root.A = std::make_shared<Knot>();
        root.A->Next = std::make_shared<Knot>();
        root.A->Next->Ties = {std::make_shared<Knot>()};
        root.B = std::make_shared<Knot>();
        Outcome o = ReadBoth(Bytes(root, c.edit));
        EXPECT_FALSE(o.direct);
        // The graph refuses the cycles and leaves a record read as a list at its default: either
        // way not what the direct read may give.
        if (o.graph) {
            ASSERT_TRUE(o.byGraph.B);
            EXPECT_TRUE(o.byGraph.B->Ties.empty());
        }
    }
}

}  // namespace

namespace {
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

TEST(ArrivingFile, ComesWholeOrNotAtAll) {
    testsupport::TempDir dir;
    std::string bytes(200'003, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    WriteFile(dir.path() / "f", bytes);
    auto f = engine::ArrivingFile::Open(dir.path() / "f", 4096);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Bytes().size(), bytes.size());
    EXPECT_GE(f->WaitFor(5000), 5000u);
    EXPECT_EQ(f->WaitFor(bytes.size() + 1), bytes.size());  // never more than the file
    EXPECT_TRUE(f->Whole());
    EXPECT_EQ(f->Bytes(), bytes);

    // Nothing to read on a thread: the caller reads the plain way.
    WriteFile(dir.path() / "empty", "");
    for (const char* name : {"missing", "empty", "."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine::ArrivingFile::Open(dir.path() / name));
    }
}

TEST(ArrivingFile, AFileThatChangesSizeWhileReadIsNotWhole) {
    // Read a byte at a time, the read is still going when the file changes under it.
    testsupport::TempDir dir;
    const std::string bytes(300'000, 'x');
    for (bool grow : {true, false}) {
        SCOPED_TRACE(grow ? "grew" : "shrank");
        WriteFile(dir.path() / "f", bytes);
        auto f = engine::ArrivingFile::Open(dir.path() / "f", 1);
        ASSERT_TRUE(f);
        if (grow)
            std::ofstream(dir.path() / "f", std::ios::binary | std::ios::app) << "more";
        else
            std::filesystem::resize_file(dir.path() / "f", 1000);
        EXPECT_FALSE(f->Whole());
    }
}

TEST(ArrivingFile, StreamReadAsItArrivesReadsAsFromMemory) {
    // Arriving a few bytes at a time, the read waits at nearly every step; it must give the same
    // records, and a stream cut short must give up rather than read past what came.
    Root root = Diamond();
    std::string bytes = Bytes(root, [](Graph&) {});
    testsupport::TempDir dir;
    auto fieldsOf = [](Root& r) { return [&r](auto& v) { r.Fields(v); }; };
    for (size_t chunk : {size_t{1}, size_t{7}, size_t{64 * 1024}}) {
        SCOPED_TRACE(chunk);
        WriteFile(dir.path() / "whole", bytes);
        auto f = engine::ArrivingFile::Open(dir.path() / "whole", chunk);
        ASSERT_TRUE(f);
        Root got;
        auto d = direct::ReadFieldsDeferred(f->Bytes(), "Root", fieldsOf(got), {}, nrbftest::TestSchema(), {},
                                            nullptr, f.get());
        ASSERT_TRUE(d) << "gave up at line " << direct::GaveUpAt();
        EXPECT_TRUE(f->Whole());
        EXPECT_EQ(d->trailingBytes, 0u);
        d->Commit();
        ExpectDiamond(got);

        WriteFile(dir.path() / "cut", bytes.substr(0, bytes.size() - 3));
        auto cut = engine::ArrivingFile::Open(dir.path() / "cut", chunk);
        ASSERT_TRUE(cut);
        Root none;
        EXPECT_FALSE(direct::ReadFieldsDeferred(cut->Bytes(), "Root", fieldsOf(none), {},
                                                nrbftest::TestSchema(), {}, nullptr, cut.get()));
    }
}
