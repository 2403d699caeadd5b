// The shipped database satisfies every rule its readers rely on, and a broken row is reported
// with its table, its id and the rule it breaks.
#include "support/DbValidator.h"

#include <gtest/gtest.h>

#include "support/FixtureDb.h"

namespace {

using testsupport::FixtureDb;
using testsupport::ValidateDatabase;

// Runs ValidateDatabase on the built database, on copies with one deliberate change each, and on a
// path without a file. The validator returns its findings as lines of text, and an empty list
// means that no rule is broken. This helper puts such a list, one finding per line, into the
// failure message.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(DbValidator, BuiltDatabaseHasNoProblems) {
    auto problems = ValidateDatabase(FixtureDb::BuiltDatabase());
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Joined(problems);
}

// Each change is SQL for a fresh copy, so cases cannot affect each other and the built database
// stays as it is.
TEST(DbValidator, BrokenRowIsNamedWithTableIdAndRule) {
    struct Case {
        const char* change;
        // The complete list in the order of reporting, including what follows from the change
        // elsewhere. Making person 2 head of sect 1 gives three lines: 2 lacks the head flag, 2 is
        // still ZuoHufa, and person 1 keeps a flag that no sect backs.
        std::vector<std::string> expected;
    } cases[] = {
        {"UPDATE Tianfu SET HPUp = NULL WHERE Zid = 5;",
         {"Tianfu 5: I-4: HPUp is NULL (the reader would take -1)"}},
        {"UPDATE Jineng SET Weili = 'abc' WHERE Zid = 7;",
         {"Jineng 7: I-3: Weili holds text, not an integer"}},
        {"UPDATE Jineng SET Pinzhi = 'Gold' WHERE Zid = 7;",
         {"Jineng 7: I-5: Pinzhi 'Gold' is not a member name"}},
        {"UPDATE Jineng SET Texiao1 = 98 WHERE Zid = 253;",
         {"Jineng 253: I-9: Texiao1 names effect 98, which does not exist"}},
        {"DELETE FROM Jineng WHERE Zid = 269;",
         {"Jineng: I-10: only 268 skills, 269 needed", "Jineng: I-12: skill 269 is missing"}},
        {"UPDATE Ren SET Wuqi = '54|1' WHERE Zid = 57;", {"Ren 57: I-22: Wuqi names weapon 54 of kind None"}},
        {"UPDATE Ren SET Tianfu = '1||5' WHERE Zid = 57;", {"Ren 57: I-6: Tianfu item '' is not a number"}},
        {"UPDATE Ren SET MoxingS = 'M04040400' WHERE Zid = 57;",
         {"Ren 57: I-25: MoxingS 'M04040400' body 04 is not a part of that sex"}},
        {"UPDATE Ren SET Menpai = 'Wudang' WHERE Zid = 5;", {"Menpai 1: I-19: member 5 belongs to Wudang"}},
        {"UPDATE Menpai SET ZuoHufa = 0 WHERE Zid = 3;",
         {"Menpai 3: I-19: ZuoHufa 0 is not -1 nor a member"}},
        {"UPDATE Menpai SET Zhangmen = 2 WHERE Zid = 1;",
         {"Menpai 1: I-18: head 2 has IsZhangmen other than 1", "Menpai 1: I-19: ZuoHufa 2 is the head",
          "Ren 1: I-18: IsZhangmen is 1 but no sect has this person as head"}},
        {"ALTER TABLE Yao2 DROP COLUMN Lujing;", {"Yao2: I-3: column Lujing is missing"}},
        {"UPDATE Menpai SET Shane = 37 WHERE ZEMenpai = 'Buye';",
         {"Menpai: coverage: no sect with Shane 36 at an alignment edge"}},
        {"INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, NpcZidList, WPYao, DuihuaS) VALUES (99999, 2, "
         "'试', "
         "'试', '169|999', 0, '1^试');",
         {"Shijian 99999: I-8: NpcZidList names Ren 999, which does not exist",
          "Shijian 99999: I-37: WPYao is 0: leave it NULL when no item is needed"}},
        // an otherwise sound talk row, so that only the faults it is made for are reported
        {"INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, PYQList, DuihuaS, NoDuihuaS, ToScene, "
         "XiaoguoList) "
         "VALUES (99998, 2, '试', '试', "
         "'Gong^1^50|Jingyan^1^3', '0^好|1^你^好', '0^不', 'CJNowhere', '一行|二^行');",
         {"Shijian 99998: I-6: DuihuaS item '1^你^好' is not 'speaker^line'",
          "Shijian 99998: I-6: XiaoguoList holds a '^'",
          "Shijian 99998: I-6: PYQList item 'Jingyan^1^3' is not 'attribute^flag^threshold'",
          "Shijian 99998: I-38: ToScene 'CJNowhere' names no scene"}},
    };
    for (const auto& c : cases) {
        auto db = FixtureDb::CopyOfBuilt(c.change);
        // Compares whole lists, so an extra finding, a missing one or a different order fails the
        // case. A new rule that one of these changes also breaks needs its line added to that
        // case.
        EXPECT_EQ(ValidateDatabase(db->path()), c.expected) << c.change;
    }
}

// The validator must stop at the file it cannot open, instead of going on to report each table as
// missing.
TEST(DbValidator, MissingFileIsOneProblem) {
    testsupport::TempDir dir;
    auto problems = ValidateDatabase(dir.path() / "Vanto.db");
    // Stops the test here if the count is wrong, because the next line reads the first element.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot be opened"), std::string::npos);
}

}  // namespace
