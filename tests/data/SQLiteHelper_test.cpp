/*
 * Runs SQLiteHelper against small fixture databases and checks three things: single-value reads,
 * the copying of the packaged database to the working copy, and the preload that fills the caches
 * in LinS. A test first installs its database with UseDatabase or Preload. Constructing the first
 * helper of a run then refreshes the working copy, and the reads go to that copy. LinS, the log
 * counters and the static ShijianBuilder are shared state, so tests compare counters with a value
 * taken beforehand and put the builder back to null. ResetGameState stands for the start of a new
 * run.
 */
#include "data/SQLiteHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "data/LinS.h"
#include "data/Shijian.h"
#include "data/Singleton.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/GameTest.h"

using testsupport::FixtureDb;

namespace {

class SQLiteHelperTest : public testsupport::GameTest {};

// Reads in binary mode so that no newline is translated, which the byte comparison of two database
// files needs. A file that cannot be opened gives an empty string, not an error.
std::string ReadWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each read has one value for "nothing usable": "None" for text, -1 for integers, -1.0 for floats
// and false for flags. No row, NULL and a value of the wrong type all end in that same value, so a
// caller cannot tell a stored -1 from a missing one.
TEST_F(SQLiteHelperTest, SingleValueReadsGiveTheirAbsentValues) {
    // The rows put awkward values where the reads will meet them: row 5 has text in Shang and a 2
    // in IsF, row 6 a real number in Type and a NULL in Xia, row 7 a number as Name and a stored
    // -1, and row 8 two reals whose text form needs an exponent or rounding.
    FixtureDb db(R"(
        INSERT INTO Map (Zid, Name, Miaoshu) VALUES (1, '扬州', ''), (2, NULL, NULL);
        INSERT INTO Texiao (Zid, Name, Type, IsF, Xia, Shang) VALUES (5, '毒', 1, 2, 0.5, 'abc');
        INSERT INTO Texiao (Zid, Name, Type, IsF, Xia) VALUES (6, '毒', 2.5, 0, NULL);
        INSERT INTO Texiao (Zid, Name, Type, IsF) VALUES (7, 42, -1, 1);
        INSERT INTO Texiao (Zid, Name, Xia, Shang) VALUES (8, '毒', 0.00001, 0.1234567890123456);
    )");
    UseDatabase(db);
    SQLiteHelper h;
    EXPECT_EQ(h.QueryString("Map", "Name", 1), "扬州");
    EXPECT_EQ(h.QueryString("Map", "Miaoshu", 1), "None");  // empty text
    EXPECT_EQ(h.QueryString("Map", "Name", 2), "None");     // NULL
    EXPECT_EQ(h.QueryString("Map", "Name", 99), "None");    // no row
    EXPECT_EQ(h.QueryString("Texiao", "Name", 7), "42");    // a number gives its text
    EXPECT_EQ(h.QueryString("Texiao", "Xia", 5), "0.5");
    // a real number in its general form: fifteen significant digits at most, capital exponent
    EXPECT_EQ(h.QueryString("Texiao", "Xia", 8), "1E-05");
    // Sixteen digits are stored, so the last one is rounded away: ...3456 becomes ...346.
    EXPECT_EQ(h.QueryString("Texiao", "Shang", 8), "0.123456789012346");
    EXPECT_EQ(h.QueryString("Texiao", "Type", 6), "2.5");
    // A statement that cannot be prepared ends in the same absent value as a missing row.
    EXPECT_EQ(h.QueryString("Map", "NoSuchColumn", 1), "None");

    // Integer reads are strict about the stored type: 2.5 is not cut to 2, and 'abc' does not
    // become 0 as SQLite's own conversion would make it.
    EXPECT_EQ(h.QueryInt("Texiao", "Type", 5), 1);
    EXPECT_EQ(h.QueryInt("Texiao", "Type", 7), -1);   // stored -1
    EXPECT_EQ(h.QueryInt("Texiao", "Type", 6), -1);   // a REAL is no integer
    EXPECT_EQ(h.QueryInt("Texiao", "Shang", 5), -1);  // text
    EXPECT_EQ(h.QueryInt("Texiao", "Xia", 6), -1);    // NULL
    EXPECT_EQ(h.QueryInt("Texiao", "Type", 99), -1);  // no row

    // Float reads are wider than integer reads, since they take both REAL and INTEGER values, but
    // text and NULL still give -1.
    EXPECT_FLOAT_EQ(h.QueryFloat("Texiao", "Xia", 5), 0.5f);
    EXPECT_FLOAT_EQ(h.QueryFloat("Texiao", "Type", 6), 2.5f);
    EXPECT_FLOAT_EQ(h.QueryFloat("Texiao", "IsF", 7), 1.0f);  // an integer is a number
    EXPECT_FLOAT_EQ(h.QueryFloat("Texiao", "Shang", 5), -1.0f);
    EXPECT_FLOAT_EQ(h.QueryFloat("Texiao", "Xia", 6), -1.0f);
    EXPECT_FLOAT_EQ(h.QueryFloat("Texiao", "Xia", 99), -1.0f);

    // Only a stored 1 counts as true. Other non-zero values such as 2 and -1 are false, unlike a
    // C++ conversion to bool.
    EXPECT_TRUE(h.QueryBoolInt("Texiao", "IsF", 7));
    EXPECT_FALSE(h.QueryBoolInt("Texiao", "IsF", 6));   // 0
    EXPECT_FALSE(h.QueryBoolInt("Texiao", "IsF", 5));   // 2
    EXPECT_FALSE(h.QueryBoolInt("Texiao", "Type", 7));  // -1
    EXPECT_FALSE(h.QueryBoolInt("Texiao", "Xia", 6));   // NULL
    EXPECT_FALSE(h.QueryBoolInt("Texiao", "IsF", 99));  // no row
    h.SQLiteClose();
    EXPECT_EQ(h.QueryString("Map", "Name", 1), "None");  // closed: unusable, but no crash
}

// A read that finds nothing still leaves a trace. The log must be initialised before the reads,
// because the test looks for their lines in the file under the data folder.
TEST_F(SQLiteHelperTest, NothingToReadLinesReachTheLogAtItsDefaultLevel) {
    FixtureDb db("INSERT INTO Texiao (Zid, Name, IsF) VALUES (5, '毒', 1);");
    UseDatabase(db);
    engine::Log::Init(engine::Paths::DataDir());
    SQLiteHelper h;
    EXPECT_FALSE(h.QueryBoolInt("Texiao", "IsF", 99));  // no row
    EXPECT_EQ(h.QueryInt("Texiao", "NoSuchColumn", 5), -1);
    // The file is read while the log is still open, so the lines must already have been written
    // out by the time each query returns.
    std::string log = ReadWhole(engine::Paths::DataDir() / "vanto.log");
    engine::Log::Close();
    EXPECT_NE(log.find("QueryBoolInt - nothing to read..."), std::string::npos) << log;
    // The logged statement shows that the id is bound as ?1 while the column and table names are
    // part of the SQL text. That is why names have to be checked before a statement is built.
    EXPECT_NE(log.find("SELECT NoSuchColumn FROM Texiao WHERE Zid = ?1: no such column"), std::string::npos)
        << log;
}

// A name with anything beyond a plain identifier gives the absent value and logs one error. Both
// positions are covered, the column in the first call and the table in the second.
TEST_F(SQLiteHelperTest, NamesThatAreNotPlainIdentifiersNeverReachTheDatabase) {
    FixtureDb db("INSERT INTO Map (Zid, Name) VALUES (1, '扬州');");
    UseDatabase(db);
    SQLiteHelper h;
    int errors = engine::Log::ErrorCount();
    EXPECT_EQ(h.QueryString("Map", "Name FROM Map; DROP TABLE Map; --", 1), "None");
    EXPECT_EQ(h.QueryInt("Map WHERE 1=1 OR Zid", "Zid", 1), -1);
    // Exactly two more errors means one for each refused call.
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
    // The table and its row are still there, so no part of the refused column text was run.
    EXPECT_EQ(h.QueryString("Map", "Name", 1), "扬州");
}

// The working copy is replaced once per run, at the first helper. Later helpers in that run reuse
// it, and a new run replaces it again.
TEST_F(SQLiteHelperTest, FirstAccessOfARunReplacesTheWorkingCopyOnlyOnce) {
    FixtureDb db("INSERT INTO Map (Zid, Name) VALUES (1, '扬州');");
    UseDatabase(db);
    auto working = engine::Paths::DataDir() / "Vanto.db";
    // An old file is planted first, so a good read below proves that it was overwritten. No value
    // in the result is taken as success.
    ASSERT_TRUE(engine::Paths::WriteFileAtomic(working, "stale").has_value() == false);
    {
        // Construction alone does the copying, since the flag is already checked before the first
        // query.
        SQLiteHelper h;
        EXPECT_TRUE(LinS::DD().IsSqliteOK);
        EXPECT_EQ(h.QueryString("Map", "Name", 1), "扬州");
    }
    // a change to the packaged copy is not picked up again within the run
    db.Exec("UPDATE Map SET Name = '襄阳' WHERE Zid = 1;");
    {
        // A second helper still sees the old name, so it did not copy again.
        SQLiteHelper h;
        EXPECT_EQ(h.QueryString("Map", "Name", 1), "扬州");
    }
    // the next run starts from the packaged copy again
    ResetGameState();
    SQLiteHelper h;
    EXPECT_EQ(h.QueryString("Map", "Name", 1), "襄阳");
    // The working file equals the packaged one byte for byte, so opening and reading it has not
    // altered it.
    EXPECT_EQ(ReadWhole(working), ReadWhole(db.path()));
}

// When the packaged database is missing, the helper reports the failure through the log and
// IsSqliteOK but still opens the working copy left from before.
TEST_F(SQLiteHelperTest, AFailedCopyKeepsThePreviousWorkingCopyAndLogs) {
    FixtureDb db("INSERT INTO Map (Zid, Name) VALUES (1, '扬州');");
    auto working = engine::Paths::DataDir() / "Vanto.db";
    // The earlier working copy is put in place by hand. Calling UseDatabase instead would supply a
    // packaged copy, and the failure would not occur.
    std::filesystem::copy_file(db.path(), working);
    testsupport::TempDir empty;
    engine::Paths::SetAssetsDir(empty.path());  // no packaged copy there
    int errors = engine::Log::ErrorCount();
    SQLiteHelper h;
    // The error is logged during construction, before any query is made.
    EXPECT_GT(engine::Log::ErrorCount(), errors);
    EXPECT_FALSE(LinS::DD().IsSqliteOK);
    EXPECT_EQ(h.QueryString("Map", "Name", 1), "扬州");  // the previous copy still serves
}

// Six skills chosen so that sect, quality and type each decide a list: 1 to 4 and 6 have no sect,
// 5 belongs to Shaolin, and 5 and 6 share the quality Purple. Only skill 3 is given a Michuan
// value, which puts it in PreMCJinengL.
const char* kSkillRows = R"(
    INSERT INTO Jineng (Zid, Menpai, Name, Type, Pinzhi, Zhaoshi) VALUES
        (1, 'None', '长拳', 'Quan', 'White', 'Gang'),
        (2, 'None', '太祖剑', 'Jian', 'Cyan', 'Zheng'),
        (3, 'None', '金刚掌', 'Quan', 'Yellow', 'Gang'),
        (4, 'None', '天魔刀', 'Dao', 'Orange', 'Sha'),
        (5, 'Shaolin', '易筋经', 'Neigong', 'Purple', 'Zheng'),
        (6, 'None', '逍遥步', 'Qinggong', 'Purple', 'Kuai');
    UPDATE Jineng SET Michuan = 40 WHERE Zid = 3;
)";

// One pass over the table fills several lists, each with its own filter, and keeps the row order
// inside each list.
TEST_F(SQLiteHelperTest, PreloadFilesSkillsIntoTheirDerivedListsInTableOrder) {
    FixtureDb db(kSkillRows);
    Preload(db);
    auto& dd = LinS::DD();
    EXPECT_EQ(dd.PreJinengDic.Keys(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // White and Cyan skills without a sect go to this list, Yellow and Purple ones to the next.
    // Orange skill 4 is in neither.
    EXPECT_EQ(dd.PreYuanbaoMijiList, (std::vector<int>{1, 2}));
    EXPECT_EQ(dd.PreYuanbaoGaoMijiList, (std::vector<int>{3, 6}));  // the sect's Purple is in neither
    EXPECT_EQ(dd.PreMCJinengL.Keys(), std::vector<int>{3});
    // Grouping by quality ignores the sect, so 5 and 6 stand together here although only 6 is in
    // the list above.
    EXPECT_EQ(dd.PreMijiPinzhiDic.At(ZEPinzhi::Purple), (std::vector<int>{5, 6}));
    EXPECT_EQ(dd.PreMijiPinzhiDic.At(ZEPinzhi::Orange), std::vector<int>{4});
    EXPECT_EQ(dd.JHJinengDic.At(ZEJNType::Dao), std::vector<int>{4});  // sect-less Orange is grouped
    EXPECT_EQ(dd.JHJinengDic.At(ZEJNType::Quan), (std::vector<int>{1, 3}));
    EXPECT_TRUE(dd.JHJinengDic.At(ZEJNType::Neigong).empty());  // skill 5 belongs to a sect
    // Every type listed here has an entry even when no skill falls into it, so a lookup by type
    // finds an empty list rather than no key. The keys come in the order they were inserted.
    EXPECT_EQ(dd.JHJinengDic.Keys(), (std::vector<ZEJNType>{ZEJNType::Dao, ZEJNType::Jian, ZEJNType::Neigong,
                                                            ZEJNType::Qi, ZEJNType::Qinggong, ZEJNType::Quan,
                                                            ZEJNType::Zhaojia, ZEJNType::Qishi}));
    // the preloaded manual wraps the cached skill itself
    EXPECT_EQ(dd.PreMijiDic.At(3)->Jineng, dd.PreJinengDic.At(3));
}

// The derived lists are appended to during a preload, so they have to start empty each time.
// Otherwise a second preload would turn {1, 2} into {1, 2, 1, 2}.
TEST_F(SQLiteHelperTest, ASecondPreloadInTheSameRunDuplicatesNothing) {
    // One sect and one person are added so that the sect alignment list and PreMCRenL are covered
    // as well.
    FixtureDb db(std::string(kSkillRows) + R"(
        INSERT INTO Menpai (Zid, ZEMenpai, Name, Shane, Exp) VALUES (1, 'Shaolin', '少林寺', 80, 5);
        INSERT INTO Ren (Zid, Name, Pinzhi, Menpai, Xingge1, Shenfen, Exp, Michuan) VALUES
            (40, '玄慈', 'Red', 'Shaolin', 'Zheng', 'Fodao', 10, 3);
    )");
    Preload(db);
    Preload(db);
    auto& dd = LinS::DD();
    EXPECT_EQ(dd.PreYuanbaoMijiList, (std::vector<int>{1, 2}));
    EXPECT_EQ(dd.PreMijiPinzhiDic.At(ZEPinzhi::Purple), (std::vector<int>{5, 6}));
    EXPECT_EQ(dd.MPZhengL, std::vector<ZEMenpai>{ZEMenpai::Shaolin});
    EXPECT_EQ(dd.PreMCRenL.Count(), 1);
    EXPECT_EQ(dd.PreMijiDic.Count(), 6);
}

// With no skills cached, grouping must leave the existing groups alone. Starting over would lose
// the 7 and add empty groups for the other types.
TEST_F(SQLiteHelperTest, GroupingWithAnEmptySkillCacheChangesNothing) {
    auto& dd = LinS::DD();
    dd.JHJinengDic.Set(ZEJNType::Quan, {7});
    SQLiteHelper h;
    h.FenleiJHSKill();
    EXPECT_EQ(dd.JHJinengDic.Count(), 1);
    EXPECT_EQ(dd.JHJinengDic.At(ZEJNType::Quan), std::vector<int>{7});
}

// Events are cached by id and also filed by kind. Event 11200 is left out altogether, and 11201 is
// cached but not filed as a main event because its month is -1. Monthly events are sorted by
// TimeI, and equal months keep their table order: months 5, 2, 5, 2 for 20001 to 20004 give 20002,
// 20004, 20001, 20003.
TEST_F(SQLiteHelperTest, PreloadFilesEventsByKindAndSortsMonthlyOnesStably) {
    FixtureDb db(R"(
        INSERT INTO Shijian (Zid, JQType, TimeI) VALUES
            (11200, 0, 3), (11201, 0, -1), (11202, 0, 4), (20001, 1, 5), (20002, 1, 2), (20003, 1, 5),
            (20004, 1, 2), (30001, 2, NULL), (40001, 3, NULL);
    )");
    // the event factory proper lands later; the preload only needs kind and month here
    SQLiteHelper::ShijianBuilder = [](int id) {
        // The builder runs in the middle of a preload and opens a helper of its own, so a nested
        // helper must be able to read at that point.
        SQLiteHelper db;
        auto sj = std::make_shared<Shijian>();
        sj->Zid = id;
        sj->JQType = static_cast<ZEJQType>(db.QueryInt("Shijian", "JQType", id));
        // A NULL month, as in 30001 and 40001, arrives here as -1.
        sj->TimeI = db.QueryInt("Shijian", "TimeI", id);
        return sj;
    };
    Preload(db);
    // The builder is static and would otherwise stay in place for the tests that follow.
    SQLiteHelper::ShijianBuilder = nullptr;
    auto& dd = LinS::DD();
    EXPECT_EQ(dd.PreShijianDic.Keys(),
              (std::vector<int>{11201, 11202, 20001, 20002, 20003, 20004, 30001, 40001}));
    EXPECT_EQ(dd.PreZhuShijianDic.Keys(), std::vector<int>{11202});
    EXPECT_EQ(dd.PreYibanShijianDic.Keys(), (std::vector<int>{20002, 20004, 20001, 20003}));
}

// Key width differs by table. 40000 is above 32767, the largest signed 16-bit value, so the
// TaskWupin row is skipped, while the Map row with the same id is kept.
TEST_F(SQLiteHelperTest, PreloadSkipsKeysWiderThanTheTableIsReadWith) {
    FixtureDb db(R"(
        INSERT INTO TaskWupin (Zid, Name) VALUES (1, '信'), (40000, '太大');
        INSERT INTO Map (Zid, Name) VALUES (40000, '远方');
    )");
    Preload(db);
    EXPECT_EQ(LinS::DD().PreTaskWupinDic.Keys(), std::vector<int>{1});      // 16-bit keys
    EXPECT_EQ(LinS::DD().PreMapDidianDic.Keys(), std::vector<int>{40000});  // 32-bit keys
}

}  // namespace

namespace {

// Runs the preload on the full starter database, where not even a warning is accepted.
TEST_F(SQLiteHelperTest, TheStarterDatabasePreloadsWithoutAProblem) {
    engine::Paths::SetAssetsDir(FixtureDb::BuiltDatabase().parent_path());
    // The counters are taken before the helper exists, so problems with the copying count too.
    int warns = engine::Log::WarnCount(), errors = engine::Log::ErrorCount();
    SQLiteHelper h;
    h.QueryReload();
    EXPECT_EQ(engine::Log::ErrorCount(), errors) << engine::Log::LastProblem();
    EXPECT_EQ(engine::Log::WarnCount(), warns) << engine::Log::LastProblem();
    auto& dd = LinS::DD();
    EXPECT_EQ(dd.PreMenpaiDic.Count(), 16);
    EXPECT_EQ(dd.PreMapDidianDic.Count(), 35);
    EXPECT_GE(dd.PreJinengDic.Count(), 269);
    // A quality with no skills must not appear as an empty group, since a random pick from it
    // would have nothing to choose.
    for (auto& [q, ids] : dd.PreMijiPinzhiDic) EXPECT_FALSE(ids.empty()) << I(q);
}

}  // namespace

namespace {

// Each case spoils one thing the preload depends on and expects the reason both in PreloadProblem
// and in the last logged problem.
TEST_F(SQLiteHelperTest, APreloadThatCannotReadWhatTheRulesNeedFailsAndSaysWhy) {
    // The database is made by a function, not stored in the table, so that it is built only after
    // the new run and its data folder are set up.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<FixtureDb>()> make;  ///< the packaged copy
        std::function<void()> prepare;                     ///< and what else stands in the way
        const char* why;
    } cases[] = {
        {"a folder in place of the working copy", [] { return FixtureDb::CopyOfBuilt(); },
         [] { std::filesystem::create_directories(engine::Paths::DataDir() / "Vanto.db" / "x"); },
         "the working copy cannot be refreshed"},
        {"an empty file as the packaged copy",
         [] {
             // SQLite opens a file of zero bytes as a database without tables. The failure
             // therefore shows up at the first table read, not at opening.
             auto db = FixtureDb::CopyOfBuilt();
             std::filesystem::resize_file(db->path(), 0);
             return db;
         },
         [] {}, "table Tianfu cannot be read"},
        {"a table missing", [] { return FixtureDb::CopyOfBuilt("DROP TABLE Menpai;"); }, [] {},
         "table Menpai cannot be read"},
        {"a table empty", [] { return FixtureDb::CopyOfBuilt("DELETE FROM Ren;"); }, [] {},
         "table Ren has no rows"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();  // a new run, with every table needed
        // Every case gets its own data folder, so a working copy or blocking folder from the case
        // before cannot affect it.
        testsupport::TempDir data;
        engine::Paths::SetDataDir(data.path());
        auto db = c.make();
        UseDatabase(*db);
        // This has to come after SetDataDir, because the first case builds its folder under the
        // current data folder.
        c.prepare();
        int errors = engine::Log::ErrorCount();
        Preload(*db);
        EXPECT_NE(SQLiteHelper::PreloadProblem().find(c.why), std::string::npos)
            << SQLiteHelper::PreloadProblem();
        EXPECT_GT(engine::Log::ErrorCount(), errors);
        EXPECT_NE(engine::Log::LastProblem().find(c.why), std::string::npos) << engine::Log::LastProblem();
    }
    // The whole starter database, and the next run, have no problem.
    ResetGameState();
    testsupport::TempDir data;
    engine::Paths::SetDataDir(data.path());
    auto db = FixtureDb::CopyOfBuilt();
    Preload(*db);
    // The last case left a problem text behind, so an empty text shows that it does not carry over
    // into a good run.
    EXPECT_EQ(SQLiteHelper::PreloadProblem(), "");
    // The local folder ends with this test body, so the path goes back to the fixture's own folder
    // before teardown.
    engine::Paths::SetDataDir(dataDir->path());
}

// An exception from the builder is caught for each row: it logs one error, the row is left out of
// the cache, and the next row is still built.
TEST_F(SQLiteHelperTest, ARowWhoseBuildFailsCostsThatRowOnly) {
    FixtureDb db("INSERT INTO Shijian (Zid, JQType, TimeI) VALUES (20001, 1, 3), (20002, 1, 4);");
    SQLiteHelper::ShijianBuilder = [](int id) -> Sp<Shijian> {
        if (id == 20001) throw std::runtime_error("broken list text");
        auto sj = std::make_shared<Shijian>();
        sj->Zid = id;
        sj->JQType = ZEJQType::Yiban;
        return sj;
    };
    int errors = engine::Log::ErrorCount();
    Preload(db);
    SQLiteHelper::ShijianBuilder = nullptr;
    EXPECT_EQ(LinS::DD().PreShijianDic.Keys(), std::vector<int>{20002});
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    SQLiteHelper h;  // and later reads go to the database again
    // Event 20001 is missing from the cache but its row can still be read, so the failed build did
    // not leave the helper unusable.
    EXPECT_EQ(h.QueryInt("Shijian", "TimeI", 20001), 3);
}

}  // namespace
