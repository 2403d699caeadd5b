// Stored settings: kinds of values, the file in the data folder, damaged files.
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/BackgroundWriter.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PrefsTest : public testsupport::EngineTest {
  protected:
    std::filesystem::path File() const { return dataDir->path() / Prefs::kFileName; }
    /// Forgets what is in memory and reads the data folder's file again, as a new run would.
    void Restart() {
        // Prefs loads again when a lookup finds that the data folder has changed. The first HasKey
        // drops the values in memory by loading from an empty folder, the second reads the real
        // file. Both are called for that effect only, so the key does not matter. Anything not
        // flushed before is lost.
        testsupport::TempDir elsewhere;
        Paths::SetDataDir(elsewhere.path());
        Prefs::HasKey("x");
        Paths::SetDataDir(dataDir->path());
        Prefs::HasKey("x");
    }
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveAFlushAndANewRunExactly) {
    EXPECT_FALSE(Prefs::HasKey("VoUI"));
    // 0.1 has no exact binary form, and the comparison after the restart is exact, so the file
    // must keep enough digits to give back the same float.
    Prefs::SetFloat("VoUI", 0.1f);
    Prefs::SetInt("EnterDie", 1);
    // The smallest int, written as a difference because 2147483648 does not fit an int as a
    // literal.
    Prefs::SetInt("Min", -2147483647 - 1);
    Prefs::SetString("LastScene", "CJYangzhou");
    Prefs::SetString("NameText", "杨州客栈");
    Prefs::SetString("Empty", "");
    ASSERT_TRUE(Prefs::Flush());
    Restart();
    EXPECT_EQ(Prefs::GetFloat("VoUI"), 0.1f);
    EXPECT_EQ(Prefs::GetInt("EnterDie"), 1);
    EXPECT_EQ(Prefs::GetInt("Min"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetString("LastScene"), "CJYangzhou");
    EXPECT_EQ(Prefs::GetString("NameText"), "杨州客栈");
    EXPECT_TRUE(Prefs::HasKey("Empty"));
    // A stored empty string is a value of its own: the default "x" must not take its place.
    EXPECT_EQ(Prefs::GetString("Empty", "x"), "");
}

TEST_F(PrefsTest, AbsentAndWrongKindsGiveTheDefaultAndASetReplacesTheKind) {
    EXPECT_EQ(Prefs::GetFloat("VoBG", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetInt("Xiaoguoi", 1), 1);
    EXPECT_EQ(Prefs::GetString("LastScene"), "");
    Prefs::SetInt("PAi", 3);
    // No conversion takes place between kinds. The key exists, yet asking for a float or a string
    // gives the default.
    EXPECT_EQ(Prefs::GetFloat("PAi", -1), -1.0f);
    EXPECT_EQ(Prefs::GetString("PAi", "no"), "no");
    EXPECT_TRUE(Prefs::HasKey("PAi"));
    // A key has one kind at a time, so storing the string removes the int. Even text that looks
    // like a number is not read as one.
    Prefs::SetString("PAi", "3");
    EXPECT_EQ(Prefs::GetInt("PAi", -1), -1);
    EXPECT_EQ(Prefs::GetString("PAi"), "3");
}

TEST_F(PrefsTest, DeletesAreStoredByTheNextFlush) {
    Prefs::SetInt("BytDw", 2);
    Prefs::SetInt("Xiaoer", 1);
    Prefs::SetInt("NpcReTime", 14);
    Prefs::Flush();
    Prefs::DeleteKey("BytDw");
    // Deleting a key that does not exist is allowed and changes nothing.
    Prefs::DeleteKey("NotThere");
    EXPECT_FALSE(Prefs::HasKey("BytDw"));
    Prefs::Flush();
    Restart();
    EXPECT_FALSE(Prefs::HasKey("BytDw"));
    EXPECT_EQ(Prefs::GetInt("Xiaoer"), 1);
    // Clears memory only. Without a Flush the file keeps what the last one wrote, which is Xiaoer
    // and NpcReTime.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("Xiaoer"));
    Restart();  // never flushed: the file still holds them
    EXPECT_EQ(Prefs::GetInt("NpcReTime"), 14);
}

TEST_F(PrefsTest, DamagedFileGivesDefaultsALogLineAndIsKept) {
    struct Row {
        const char* name;
        const char* text;
    } rows[] = {
        {"not json", "{\"ints\": {\"VoUI\": 1"},
        {"not an object", "[1, 2, 3]"},
        {"binary", "\x1f\x8b\x08\x00\xff\xfe"},
    };
    for (auto& r : rows) {
        ASSERT_FALSE(Paths::WriteFileAtomic(File(), r.text)) << r.name;
        // The counter keeps running across rows, so each row compares with its own start. Exactly
        // one more also means that the lookups after the load do not read and report the file
        // again.
        int errors = Log::ErrorCount();
        Restart();
        EXPECT_FALSE(Prefs::HasKey("VoUI")) << r.name;
        EXPECT_EQ(Prefs::GetFloat("VoUI", 0.5f), 0.5f) << r.name;
        EXPECT_EQ(Log::ErrorCount(), errors + 1) << r.name;
        // Each row's copy replaces the one before. A missing copy fails as well, since an empty
        // optional equals no string.
        EXPECT_EQ(Paths::ReadFile(File().string() + ".damaged"), std::string(r.text)) << r.name;
    }
    // A damaged file must not block storing: new values are written and read back as usual.
    Prefs::SetInt("Xiaoguoi", 2);
    ASSERT_TRUE(Prefs::Flush());
    Restart();
    EXPECT_EQ(Prefs::GetInt("Xiaoguoi"), 2);
}

TEST_F(PrefsTest, DamagedEntriesAreSkippedAndTheRestIsRead) {
    // One bad entry must not cost its neighbours. Huge is beyond the int range, Frac is not whole,
    // and Far is beyond what a float can hold. Whole is good: a number without a fraction is
    // accepted as a float.
    ASSERT_FALSE(Paths::WriteFileAtomic(File(), R"({
        "ints": {"Good": 7, "Text": "seven", "Huge": 99999999999, "Frac": 1.5},
        "floats": {"VoBG": 0.25, "Whole": 2, "Far": 1e300, "Null": null},
        "strings": {"LastScene": "CJLuoyang", "Number": 5},
        "extra": {"ignored": true}
    })"));
    int warns = Log::WarnCount();
    Restart();
    // One warning for the whole file, although six entries are skipped.
    EXPECT_EQ(Log::WarnCount(), warns + 1);
    EXPECT_EQ(Prefs::GetInt("Good"), 7);
    EXPECT_EQ(Prefs::GetFloat("VoBG"), 0.25f);
    EXPECT_EQ(Prefs::GetFloat("Whole"), 2.0f);
    EXPECT_EQ(Prefs::GetString("LastScene"), "CJLuoyang");
    for (const char* k : {"Text", "Huge", "Frac", "Far", "Null", "Number", "ignored"})
        EXPECT_FALSE(Prefs::HasKey(k)) << k;
}

TEST_F(PrefsTest, FlushThatCannotWriteSaysSoAndKeepsTheValues) {
    std::filesystem::create_directories(File());  // a folder where the file should be
    Prefs::SetInt("EnterDie", 1);
    // Taken after SetInt, so only what Flush logs is counted.
    int errors = Log::ErrorCount();
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_EQ(Prefs::GetInt("EnterDie"), 1);
}

TEST_F(PrefsTest, AnInterruptedFlushsTemporaryFileGoesOnceTheFileReads) {
    auto tmp = File().string() + ".tmp";
    Prefs::SetInt("BFCunD1Yue", 3);
    ASSERT_TRUE(Prefs::Flush());
    // Written by hand, this stands for a run that died before the rename: the real file is whole
    // and only the temporary one is cut short. Loading removes the leftover once the real file has
    // been read.
    ASSERT_FALSE(Paths::WriteFileAtomic(tmp, "{\"ints\": {\"BFCunD1Y"));  // cut off by a crash
    Restart();
    EXPECT_FALSE(std::filesystem::exists(tmp));
    EXPECT_EQ(Prefs::GetInt("BFCunD1Yue"), 3);

    // Beside a file that does not read, it is left for a person to look at.
    ASSERT_FALSE(Paths::WriteFileAtomic(File(), "{\"ints\": "));
    ASSERT_FALSE(Paths::WriteFileAtomic(tmp, "{\"ints\": {\"BFCunD1Y"));
    Restart();
    EXPECT_TRUE(std::filesystem::exists(tmp));
}

TEST_F(PrefsTest, AFlushOfWhatTheFileHoldsWritesNothingAndAChangeOrALostFileWritesAgain) {
    int writes = 0;
    Paths::SetWriteFault([&](Paths::WriteStep step, const std::filesystem::path& file) {
        // Each write opens once, so counting Open for this file counts its writes. Returning 0
        // lets them go through.
        if (step == Paths::WriteStep::Open && file == File()) ++writes;
        return 0;
    });
    Prefs::SetInt("NpcReTime", 10);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::SetInt("NpcReTime", 10);  // the same day stored again
    // Flush skips the write when the values equal what the file holds, so a Set alone does not
    // force one.
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(writes, 1);
    Prefs::SetInt("NpcReTime", 11);
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(writes, 2);
    // Equal values are not enough to skip the write: the file must also still be there.
    std::filesystem::remove(File());
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(writes, 3) << "a file gone from the folder is written again";
    Prefs::DeleteKey("NpcReTime");
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(writes, 4);
    // The hook refers to the local counter, so it is taken out before the test ends.
    Paths::SetWriteFault({});
    Restart();
    EXPECT_FALSE(Prefs::HasKey("NpcReTime"));
}

TEST_F(PrefsTest, AFlushSoonLandsAndAFlushAfterItIsNeverOverwrittenByIt) {
    Prefs::SetInt("NpcReTime", 12);
    // Hands the value 12 to the background writer, while the Flush below stores 13 itself.
    // Whichever comes first, 13 must stay.
    Prefs::FlushSoon();
    Prefs::SetInt("NpcReTime", 13);
    ASSERT_TRUE(Prefs::Flush());
    // Lets outstanding background work finish before the file is read, so a late write of 12 would
    // be caught.
    BackgroundWriter::Wait();
    Restart();
    EXPECT_EQ(Prefs::GetInt("NpcReTime"), 13);
    // a write the writer could not do is done by the next Flush, and not undone by a retry
    Paths::SetWriteFault([&](Paths::WriteStep step, const std::filesystem::path& file) {
        return step == Paths::WriteStep::Open && file == File() ? 28 : 0;  // ENOSPC
    });
    Prefs::SetInt("NpcReTime", 14);
    Prefs::FlushSoon();
    // The wait has to come before the fault is cleared; otherwise the background write might run
    // without it and succeed.
    BackgroundWriter::Wait();
    Paths::SetWriteFault({});
    // Flush must not take the file as up to date just because 14 had already been handed to the
    // writer.
    ASSERT_TRUE(Prefs::Flush());
    // Gives a possible retry time to finish, so that the restart sees the final state of the file.
    BackgroundWriter::Wait();
    Restart();
    EXPECT_EQ(Prefs::GetInt("NpcReTime"), 14);
}
