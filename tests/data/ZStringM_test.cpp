// The save files' member-name cipher.
#include "data/ZStringM.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/EngineFixture.h"
#include "support/MonoPeer.h"

// Checks ZStringM from three sides: names survive a round trip at known lengths, input that cannot
// be processed comes back unchanged, and the result matches the DES of Mono byte for byte. The
// cipher depends on the instance's Mykey and Keys, so fresh instances must agree.
TEST(ZStringM, NamesEncipherToFixedLengthsAndBack) {
    ZStringM z;
    ASSERT_TRUE(ZStringM::ConfigIsSound());
    struct Case {
        const char* name;
        size_t length;
    } cases[] = {{"XSDay", 12},
                 {"RenDic", 12},
                 {"PYinliang", 24},
                 {"ChushiXuanMenpai", 32},
                 {"BaoguoZhuangbeiList", 32}};
    for (auto& c : cases) {
        std::string e = z.EncryptDES(c.name);
        // Padding fills up to the next 8-byte block and adds a whole block when the name already
        // fits, then Base64 turns 3 bytes into 4 characters. XSDay: 5 bytes, 8 padded, 12
        // characters. ChushiXuanMenpai: 16 bytes, 24 padded, 32 characters.
        EXPECT_EQ(e.size(), c.length) << c.name;
        EXPECT_EQ(ZStringM().EncryptDES(c.name), e) << "deterministic across instances";
        EXPECT_EQ(z.DecryptDES(e), c.name);
    }
    EXPECT_NE(z.EncryptDES("XSDay"), z.EncryptDES("XSJHTime"));
}

TEST(ZStringM, FailuresGiveTheTextUnchanged) {
    ZStringM z;
    int warns = engine::Log::WarnCount();
    EXPECT_EQ(z.DecryptDES("not base64!"), "not base64!");
    EXPECT_EQ(z.DecryptDES("AAAAAAAAAAA="), "AAAAAAAAAAA=");  // 8 bytes that do not unpad
    // One warning for each failed decryption, and the next line requires that the last one does
    // not print the key.
    EXPECT_EQ(engine::Log::WarnCount(), warns + 2);
    EXPECT_EQ(engine::Log::LastProblem().find(z.Mykey), std::string::npos);
    ZStringM shortKey;
    // DES needs a key of 8 bytes, so three make encryption fail.
    shortKey.Mykey = "abc";
    EXPECT_EQ(shortKey.EncryptDES("XSDay"), "XSDay");
}

TEST(ZStringM, AgreesWithMonosDes) {
    testsupport::TempDir dir;
    nrbftest::MonoPeer peer(dir.path(), "");
    // Without a usable Mono the comparison is skipped, not failed.
    if (!peer.Available()) GTEST_SKIP() << peer.Problem();
    ZStringM z;
    std::string ivHex;
    for (unsigned char c : z.Keys) ivHex += "0123456789ABCDEF"[c >> 4], ivHex += "0123456789ABCDEF"[c & 15];
    std::vector<std::string> names = {"XSDay", "LastScene", "BaoguoZhuangbeiList"};
    auto mono = peer.Encrypt(z.Mykey, ivHex, names);
    ASSERT_EQ(mono.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(z.EncryptDES(names[i]), mono[i]);
}
