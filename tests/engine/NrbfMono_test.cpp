// Mono's own serialiser judges our format: it must read what we write and find every value and
// every shared record, and what it writes we must read back to the same values.
#include <gtest/gtest.h>

#include "engine/Crypto.h"
#include "engine/NrbfTyped.h"
#include "support/EngineFixture.h"
#include "support/MonoPeer.h"
#include "support/NrbfDump.h"
#include "support/NrbfFixture.h"

using namespace engine::nrbf;
using namespace nrbftest;

namespace {

std::string Declarations() {
    CSharpDecls d{TestSchema(), {}, {}};
    CollectCSharp<Chest>(d);
    return d.text;
}

}  // namespace

TEST(NrbfMono, MonoReadsOursAndWeReadMonos) {
    testsupport::TempDir dir;
    MonoPeer peer(dir.path(), Declarations());
    if (!peer.Available()) GTEST_SKIP() << peer.Problem();

    Chest in = MakeChest();
    const std::string expected = DumpOf(in);
    auto r = peer.RoundTrip(WriteRecord(in, TestSchema()));
    ASSERT_TRUE(r.ok) << r.log;
    // (1) Mono found every value, and "Jade" as one object in three places.
    EXPECT_EQ(r.dump, expected);
    EXPECT_NE(expected.find("@2"), std::string::npos);

    // (2) Mono's own writing of the same objects loads with the same values and sharing.
    auto g = Read(r.rewritten);
    ASSERT_TRUE(g.graph) << g.error;
    EXPECT_EQ(DumpGraph(*g.graph), expected);
    Chest back;
    auto err = ReadRecord(r.rewritten, TestSchema(), back);
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(DumpOf(back), expected);
    EXPECT_EQ(back.Favourite.get(), back.GemById.At(5).get());
    EXPECT_EQ(back.Favourite.get(), back.Gems[0].get());
}

TEST(NrbfMono, EmptyAndLargeContainers) {
    testsupport::TempDir dir;
    MonoPeer peer(dir.path(), Declarations());
    if (!peer.Available()) GTEST_SKIP() << peer.Problem();
    Chest in;  // every container empty, every record null
    Chest big = MakeChest();
    for (int i = 0; i < 300; ++i) {
        big.Numbers.push_back(i * 7);
        big.Gems.push_back(i % 3 ? nullptr : big.Gems[0]);  // long runs of nulls
        big.Tally.Add("k" + std::to_string(i), i);
    }
    for (const Chest* c : {&in, &big}) {
        auto r = peer.RoundTrip(WriteRecord(*c, TestSchema()));
        ASSERT_TRUE(r.ok) << r.log;
        EXPECT_EQ(r.dump, DumpOf(*c));
        Chest back;
        ASSERT_FALSE(ReadRecord(r.rewritten, TestSchema(), back));
        EXPECT_EQ(DumpOf(back), DumpOf(*c));
    }
}

TEST(NrbfMono, DesAgreesWithMonosProvider) {
    testsupport::TempDir dir;
    MonoPeer peer(dir.path(), "");
    if (!peer.Available()) GTEST_SKIP() << peer.Problem();
    const std::string key = "Vk3q9Tz1";
    const engine::Crypto::DesBlock keyBytes{'V', 'k', '3', 'q', '9', 'T', 'z', '1'};
    const engine::Crypto::DesBlock iv{0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF};
    std::vector<std::string> texts = {"XSDay",    "RenDic", "BaoguoZhuangbeiList", "ChushiXuanMenpai",
                                      "12345678", "中文"};
    auto mono = peer.Encrypt(key, "1234567890ABCDEF", texts);
    ASSERT_EQ(mono.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        auto ours = engine::Crypto::DesCbcEncrypt(keyBytes, iv, texts[i]);
        ASSERT_TRUE(ours);
        EXPECT_EQ(engine::Crypto::Base64Encode(*ours), mono[i]) << texts[i];
    }
}

namespace {

// A root whose member names are enciphered, as the saved world's are.
std::string Encipher(std::string_view name) {
    engine::Crypto::DesBlock key{'T', 'e', 's', 't', 'K', 'e', 'y', '1'}, iv{1, 2, 3, 4, 5, 6, 7, 8};
    return engine::Crypto::Base64Encode(*engine::Crypto::DesCbcEncrypt(key, iv, name));
}

}  // namespace

TEST(NrbfMono, EncipheredRootRoundTrips) {
    testsupport::TempDir dir;
    MonoPeer peer(dir.path(), Declarations() + MonoPeer::PassthroughRoot("Vault"));
    if (!peer.Available()) GTEST_SKIP() << peer.Problem();
    Chest in = MakeChest();
    std::string bytes = WriteFields(
        "Vault", [&](auto& v) { in.Fields(v); }, Encipher, TestSchema());
    auto r = peer.RoundTrip(bytes);
    ASSERT_TRUE(r.ok) << r.log;
    auto ours = Read(bytes);
    ASSERT_TRUE(ours.graph);
    EXPECT_EQ(r.dump, DumpGraph(*ours.graph, true));
    EXPECT_NE(r.dump.find(Encipher("Inline") + "=#"), std::string::npos);

    Chest back;
    auto err = ReadFields(
        r.rewritten, "Vault", [&](auto& v) { back.Fields(v); }, Encipher, TestSchema());
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(DumpOf(back), DumpOf(in));
    EXPECT_EQ(back.Favourite.get(), back.Gems[0].get());
}
