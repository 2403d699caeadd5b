// The rules of the world tables (talents, effects, skills, items, sects, persons) and the
// references that event rows make into them. assets/db/README.md lists every rule by its id
// (I-1 ...): add a new rule there too.
#include <algorithm>
#include <set>
#include <sstream>

#include "support/DbValidator.h"

namespace testsupport {
namespace {

// ---- column lists -----------------------------------------------------------------

struct EnumCol {
    // Column name as it stands in the table; CheckColumns tests that the column exists and prints
    // the name in its problems.
    const char* name;
    // Points at a shared name list and does not own it. The address matters as well as the
    // contents: CheckColumns compares this pointer with &kJNType to allow one extra name, so a
    // copy of that list would lose the exception.
    const std::vector<std::string>* members;
};

// One entry describes one table for CheckColumns. The column lists are single strings with names
// parted by spaces, which Words splits when a check runs. A column belongs in the group of its
// storage type, since the group decides which test its cells get.
struct TableColumns {
    const char* table;
    const char* ints;
    const char* reals;
    const char* texts;
    std::vector<EnumCol> enums;
    // Set for Tianfu, Jineng, Menpai and Ren. In the other tables a NULL number passes without a
    // report.
    bool numbersRequired;      // I-4: no numeric cell may be NULL
    // Consulted for the integer columns alone; a real column has no way to be exempted.
    const char* nullableInts;  // exceptions to numbersRequired
    const char* shown;         // I-7: texts shown to the player
};

// Splits at whitespace, so runs of spaces and a trailing space add no empty words. A null pointer
// is read as an empty text and gives an empty list.
std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text ? text : "");
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The one list of expected tables and columns. A new column must be added here to get the
// missing-column, storage, NULL and empty-text tests. The list is built on the first call and
// shared afterwards, so callers get a reference that stays valid.
const std::vector<TableColumns>& Tables() {
    // Long column lists are written as several string literals that the compiler joins with
    // nothing between them. Each piece that is followed by another must therefore end in a space:
    // without it "MPUp" and "Jiqi" would become the single name "MPUpJiqi" and be reported as a
    // missing column.
    static const std::vector<TableColumns> tables = {
        {"Tianfu",
         "Gong GongQ Fang FangQ Qing QingQ Quan QuanQ Jian JianQ Dao DaoQ Qi QiQ Anqi Yiliao Dushu HPUp MPUp "
         "Jiqi "
         "Fanzhen Mianshang Fudiyu Neishangbi Yuanhu Ewaishang Zhenshang ShaMP WushiFang Xixue HuiheHP "
         "HuiheMP "
         "Shanbi Mingzhong Baoji Zhaojia Fanji",
         "",
         "Name",
         {{"Pinzhi", &kPinzhi}},
         true,
         "",
         "Name"},
        {"Texiao", "Type IsF", "Xia Shang", "Name Miaoshu", {}, false, "", "Name Miaoshu"},
        {"Jineng",
         "Michuan CDHuihe HPUP NeiliUP Gong GongQ Fang FangQ Qing QingQ Quan QuanQ Jian JianQ Dao DaoQ Qi "
         "QiQ Anqi "
         "Yiliao Dushu NQuan NJian NQi NDao NHPUp NMPUp NGong NFang NQing QJiqi Weili Texiao1",
         "NFantan NMianshang NFudiyu NNeishangbi NYuanhu NBaoji NEwaishang NZhenshang NShaMP NWushiFang "
         "NXixue "
         "QShanbi QMingzhong QBaoji ZZhaojia ZFanji ZMianshang",
         "Name Miaoshu FtxZKey PuBuffList TeBuffList PuDeBuffList TeDeBuffList",
         {{"Menpai", &kMenpai}, {"Type", &kJNType}, {"Pinzhi", &kPinzhi}, {"Zhaoshi", &kZhaoshi}},
         true,
         "",
         "Name Miaoshu"},
        {"TaskWupin", "", "", "Name Miaoshu", {}, false, "", "Name Miaoshu"},
        {"Yao2",
         "HpUP MpUP Jiedu",
         "HP MP",
         "Name Miaoshu Lujing",
         {{"Pinzhi", &kPinzhi}},
         false,
         "",
         "Name Miaoshu"},
        {"Yao", "BaseHPUP BaseNeiliUP HP Neili Tili Zhongdu Neishang", "", "Name", {}, false, "", ""},
        {"Zhuangbei",
         "Gong Fang Qing Quan Jian Dao Qi Anqi Yiliao Dushu QuanYQ JianYQ DaoYQ QiYQ",
         "QuanJC JianJC DaoJC QiJC",
         "Name MoxingS",
         {{"Type", &kWQType}},
         false,
         "",
         "Name"},
        {"Menpai",
         "Shane Shengwang Exp Tiekuang Mucai Shiwu Lianwu Cangjing Biguan Liandan Lianqi Zhangmen ZuoHufa "
         "Youhufa "
         "ZhifaZL ChuangongZL WaishiZL GongdeZL Guanxi",
         "",
         "Name Miaoshu RenList",
         {{"ZEMenpai", &kMenpai}},
         true,
         "ZuoHufa Youhufa ZhifaZL ChuangongZL WaishiZL GongdeZL",
         "Name Miaoshu"},
        {"Ren",
         "Age IsMan IsZhangmen Michuan Daode Shengwang Zizhi Fuyuan Exp BaseXiQuan BaseXiJian BaseXiDao "
         "BaseXiQi "
         "BaseXiQuanUP BaseXiJianUP BaseXiDaoUP BaseXiQiUP BaseHPUP BaseNeiliUP BaseGong BaseFang BaseQing "
         "BaseGongUP BaseFangUP BaseQingUP BaseAnqi BaseYiliao BaseDushu",
         "",
         "MoxingS Name Shifu Tianfu Wuqi SQLJineng Yao",
         {{"Pinzhi", &kPinzhi}, {"Menpai", &kMenpai}, {"Xingge1", &kZhaoshi}, {"Shenfen", &kShenfen}},
         true,
         "",
         "Name"},
        {"Shijian",
         "JQType IsInTask QianZid HouZid WPYao WPZhuangbei WPYinliang WPJinyuan WPTaskwupin YQYouhaoRenI "
         "YQYouhaoDu "
         "TimeI JiaXuanzeIndex ZDChufaXuanI ZDIsOnlyP ZhengYinliang ZhengJinyuan ZhengYouhaoDuRenI "
         "ZhengYouhaoDu "
         "ZhengMenpaiI ZhengMenpaiGuanxi FuYinliang FuJinyuan FuYouhaoDuRenI FuYouhaoDu FuMenpaiI "
         "FuMenpaiGuanxi "
         "FuIsDie",
         "",
         "Name Miaoshu NpcZidList PYQList Scene ToScene XiaoguoList DuihuaS XuanzeS NoDuihuaS ZDDiXuhaoS "
         "ZhengYao "
         "ZhengZhuangbei ZhengTaskwupin ZhengMiji ZhengRenGai ZhengMenpaiGai FuRenGai WeiRenGai",
         {{"DidianType", &kDidianType}, {"ZDChufaType", &kChufaType}},
         false,
         "",
         "Name Miaoshu"},
        {"Map", "", "", "Name Miaoshu", {}, false, "", "Name Miaoshu"},
        {"JQZhu",
         "Time QianZid WPYinliang WPJinyuan YQYouhaoRenI YQYouhaoDu JiaXuanzeIndex ZDChufaXuanI "
         "ZhengYinliang "
         "ZhengJinyuan ZhengYouhaoDuRenI ZhengMenpaiI FuYinliang FuJinyuan FuYouhaoDuRenI FuMenpaiI "
         "ZhengYouhaoDu "
         "ZhengMenpaiGuanxi FuYouhaoDu FuMenpaiGuanxi ZDIsOnlyP",
         "",
         "Name Miaoshu PYQList XiaoguoS Scene DuihuaS NoDuihuaS XuanzeS ZDDiXuhaoS ZhengYao ZhengZhuangbei "
         "ZhengTaskwupin ZhengMiji ZhengRenGai FuRenGai ZhengMenpaiGai",
         {{"ZDChufaType", &kChufaType}},
         false,
         "",
         "Name"},
    };
    // Returning the static by reference is sound because it lives until the program ends.
    return tables;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Gives the words for the storage type found in a cell, to fit after "holds" in a problem text.
// Types other than integer, real and text fall through to "NULL".
std::string StorageName(const DbCell& c) {
    switch (c.type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real";
        case SQLITE_TEXT:
            return "text";
        default:
            return "NULL";
    }
}

// I-1, I-3, I-4, I-5 (member names), I-7.
void CheckColumns(const DbTables& t, DbProblems& p) {
    // Table problems go through AddTable, row problems through Add with the row's Zid. A missing
    // table ends the work on that entry after one problem, so its columns are not reported one by
    // one as well.
    for (const auto& tc : Tables()) {
        if (!t.HasTable(tc.table)) {
            p.AddTable(tc.table, "I-1", "table is missing");
            continue;
        }
        const auto& cols = t.Columns(tc.table);
        // The emptiness test has to stand first: it stops the evaluation before cols[0] is read
        // from an empty list. The message below repeats the same guard. Both the name and the
        // declared type of the first column must match exactly.
        if (cols.empty() || cols[0].first != "Zid" || cols[0].second != "INTEGER")
            p.AddTable(tc.table, "I-1",
                       "first column is " +
                           (cols.empty() ? std::string("none") : cols[0].first + " " + cols[0].second) +
                           ", not Zid INTEGER");
        // Gathers the names of all four groups so that one loop can test whether they exist. A
        // missing column is reported once for the table, and the row checks below still run.
        std::vector<std::string> all;
        for (const char* group : {tc.ints, tc.reals, tc.texts})
            for (const auto& c : Words(group)) all.push_back(c);
        for (const auto& e : tc.enums) all.push_back(e.name);
        for (const auto& c : all)
            if (!t.HasColumn(tc.table, c)) p.AddTable(tc.table, "I-3", "column " + c + " is missing");

        // Split once per table, before the row loop, because these two lists are the same for
        // every row.
        const auto nullable = Words(tc.nullableInts);
        const auto shown = Words(tc.shown);
        for (const auto& row : t.Rows(tc.table)) {
            // The key cell is taken from whichever column really comes first, even if it is not
            // called Zid, because the wrong name has already been reported above. The name "Zid"
            // is a fallback for an empty column list.
            const DbCell& key = row[cols.empty() ? "Zid" : cols[0].first];
            if (!key.IsInt())
                p.Add(tc.table, row.zid, "I-1", "Zid holds " + StorageName(key) + ", not an integer");
            for (const auto& c : Words(tc.ints)) {
                const DbCell& cell = row[c];
                if (cell.IsNull()) {
                    // A NULL is a problem only if the table requires numbers and the column is not
                    // exempted. In Menpai a NULL Shane is reported, while a NULL ZuoHufa passes
                    // because it is in nullableInts.
                    if (tc.numbersRequired &&
                        std::find(nullable.begin(), nullable.end(), c) == nullable.end())
                        p.Add(tc.table, row.zid, "I-4", c + " is NULL (the reader would take -1)");
                } else if (!cell.IsInt()) {
                    p.Add(tc.table, row.zid, "I-3", c + " holds " + StorageName(cell) + ", not an integer");
                }
            }
            // Works like the integer loop, except that nullableInts is not looked at and the
            // storage test is the wider IsNumber.
            for (const auto& c : Words(tc.reals)) {
                const DbCell& cell = row[c];
                if (cell.IsNull()) {
                    if (tc.numbersRequired)
                        p.Add(tc.table, row.zid, "I-4", c + " is NULL (the reader would take -1)");
                } else if (!cell.IsNumber()) {
                    p.Add(tc.table, row.zid, "I-3", c + " holds text, not a number");
                }
            }
            for (const auto& e : tc.enums) {
                const DbCell& cell = row[e.name];
                // A NULL cell is not reported as wrong storage; it goes on to the member test and
                // is judged by whatever Text() gives for it.
                if (!cell.IsNull() && cell.type != SQLITE_TEXT) {
                    p.Add(tc.table, row.zid, "I-5",
                          std::string(e.name) + " holds " + StorageName(cell) + ", not a member name");
                    // Skips the member test, so a cell with the wrong storage type gives one
                    // problem and not two.
                    continue;
                }
                std::string v = cell.Text();
                // "Teji" is accepted besides the listed names, but only for a column whose list is
                // kJNType itself, which here is the Type column of Jineng. Kind() later turns that
                // name into "Zhaojia" for the skill rules.
                bool ok = IsMember(*e.members, v) || (e.members == &kJNType && v == "Teji");
                if (!ok)
                    p.Add(tc.table, row.zid, "I-5",
                          std::string(e.name) + " " + Quoted(v) + " is not a member name");
            }
            // The text "None" counts as empty throughout these rules, so a cell that literally
            // holds the word "None" is reported too.
            for (const auto& c : shown)
                if (row[c].Text() == "None") p.Add(tc.table, row.zid, "I-7", c + " is empty");
        }
    }
}

// I-2: key ranges.
void CheckIdRanges(const DbTables& t, DbProblems& p) {
    for (const char* table :
         {"Tianfu", "Texiao", "Jineng", "TaskWupin", "Yao2", "Zhuangbei", "Menpai", "Ren"})
        for (const auto& row : t.Rows(table)) {
            // Ren has the tighter limit: a person with Zid 700 is reported, a skill with Zid 700
            // is not. Both ends of the range are allowed.
            long long hi = std::string(table) == "Ren" ? 699 : 32767;
            if (row.zid < 1 || row.zid > hi)
                p.Add(table, row.zid, "I-2", "Zid is outside 1.." + std::to_string(hi));
        }
    // The travel places are exactly 1..35 once the table is filled.
    const auto& map = t.Rows("Map");
    // An empty Map table passes. As soon as it holds one row, the two loops together demand the
    // exact set: the first reports ids outside 1..35, the second reports the gaps inside it.
    if (!map.empty()) {
        for (const auto& row : map)
            if (row.zid < 1 || row.zid > 35) p.Add("Map", row.zid, "I-2", "Zid is outside 1..35");
        for (int id = 1; id <= 35; ++id)
            if (!t.Has("Map", id)) p.AddTable("Map", "I-2", "place " + std::to_string(id) + " is missing");
    }
}

// Reports items of an id list that are no integers (I-6) and ids missing from `target` (I-8).
void CheckIds(const DbTables& t, DbProblems& p, const std::string& table, const DbRow& row,
              const std::string& column, const std::string& target, bool keepEmpty = false) {
    // IdList puts the items it cannot read as numbers in here and returns the others, so one bad
    // item does not keep the good ids in the same cell from being looked up.
    std::vector<std::string> bad;
    auto ids = IdList(row[column], &bad, keepEmpty);
    for (const auto& item : bad)
        p.Add(table, row.zid, "I-6", column + " item " + Quoted(item) + " is not a number");
    // There is no filter for repeats: an id that stands twice in the list and does not exist is
    // reported twice.
    for (long long id : ids)
        if (!t.Has(target, id))
            p.Add(table, row.zid, "I-8",
                  column + " names " + target + " " + std::to_string(id) + ", which does not exist");
}

// ---- skills and effects --------------------------------------------------------------------

int Quality(const DbRow& row) { return MemberIndex(kPinzhi, row["Pinzhi"].Text()); }
// The kind the skill rules work with. "Teji" is folded into "Zhaojia", so a Teji skill satisfies a
// demand for Zhaojia, as for fixed skill 216, and counts towards the Zhaojia total in
// CheckSkillCoverage. Use this and not the raw Type column when comparing kinds.
std::string Kind(const DbRow& row) {
    std::string k = row["Type"].Text();
    return k == "Teji" ? "Zhaojia" : k;
}

// Tests the four buff lists item by item against kJueBuff. CheckColumns sees these columns as
// plain text and does not look inside them.
void CheckJinengLists(const DbTables& t, DbProblems& p) {
    for (const auto& row : t.Rows("Jineng")) {
        // The column name goes into the message, so a row with faults in several lists can be told
        // apart by list.
        for (const char* col : {"PuBuffList", "TeBuffList", "PuDeBuffList", "TeDeBuffList"})
            for (const auto& item : ListItems(row[col]))
                if (!IsMember(kJueBuff, item))
                    p.Add("Jineng", row.zid, "I-6",
                          std::string(col) + " item " + Quoted(item) + " is not a ZEJueBuff member");
    }
}

// Checks the rules that can be decided from one skill row, together with the effect and person it
// names. Rules about the set of skills as a whole are in CheckFixedSkills and CheckSkillCoverage.
void CheckSkills(const DbTables& t, DbProblems& p) {
    // The order of the rows is part of the rule below, so they must be read in stored order and
    // not sorted first.
    const auto& rows = t.Rows("Jineng");
    // I-10: dense ids from 1, at least 269, in stored order.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].zid != static_cast<long long>(i + 1)) {
            // Position i counts from 0 and ids from 1, hence the i + 1. With ids 1, 2, 4 the third
            // row is the first to differ and the text says that row 3 has Zid 4.
            p.AddTable("Jineng", "I-10",
                       "ids are not 1..N in order: row " + std::to_string(i + 1) + " has Zid " +
                           std::to_string(rows[i].zid));
            // Only the first mismatch is reported, because a single gap shifts the rows behind it
            // and would otherwise flood the list with follow-on problems.
            break;
        }
    // The number matches the top of the momentum range 252..269 used below: with dense ids, 269
    // rows are just enough to reach the last of them.
    if (rows.size() < 269)
        p.AddTable("Jineng", "I-10", "only " + std::to_string(rows.size()) + " skills, 269 needed");
    for (const auto& row : rows) {
        std::string kind = Kind(row), sect = row["Menpai"].Text();
        int qu = Quality(row);
        // The id range and the kind must agree in both directions: an id inside it has to be
        // Qishi, and a Qishi skill has to lie inside it.
        bool qishiId = row.zid >= 252 && row.zid <= 269;
        if (qishiId && kind != "Qishi")
            p.Add("Jineng", row.zid, "I-10", "momentum skill id with Type " + kind);
        if (!qishiId && kind == "Qishi")
            p.Add("Jineng", row.zid, "I-10", "Type Qishi outside the momentum ids 252..269");
        // Index 7 in kPinzhi is the name None. It is a valid member name and so passes
        // CheckColumns, but a skill may not carry it.
        if (qu == 7) p.Add("Jineng", row.zid, "I-5", "Pinzhi is None: there is no manual list for it");
        if (sect == "Player") p.Add("Jineng", row.zid, "I-11", "Menpai is Player");
        // Judged on the pair of values: None is allowed as a sect, and this test reports a missing
        // kind only where the skill has no sect either.
        if (sect == "None" && kind == "None")
            p.Add("Jineng", row.zid, "I-5", "a sect-less skill has Type None");
        long long fx = row["Texiao1"].Int();
        // Effects are looked up from number 69 upwards. A smaller Texiao1 is not treated as a
        // reference here, so it is not reported as missing.
        if (fx >= 69 && !t.Has("Texiao", fx))
            p.Add("Jineng", row.zid, "I-9",
                  "Texiao1 names effect " + std::to_string(fx) + ", which does not exist");
        // Momentum skills must have a usable effect and a waiting time, where other kinds may do
        // without them.
        if (kind == "Qishi") {
            if (row["CDHuihe"].Int() < 1)
                p.Add("Jineng", row.zid, "I-9", "momentum skill without CDHuihe >= 1");
            // Null in two cases: the number is below 69, which the next line reports, or the row
            // does not exist, which the I-9 test above has reported already. In both cases the
            // effect's own columns are left alone.
            const DbRow* e = fx >= 69 ? t.Find("Texiao", fx) : nullptr;
            if (fx < 69) p.Add("Jineng", row.zid, "I-9", "momentum skill without an effect (Texiao1 >= 69)");
            if (e) {
                // Types 1 and 2 are Buff and Debuff, as the message says; other type numbers are
                // accepted for a momentum skill.
                long long type = (*e)["Type"].Int();
                if (type == 1 || type == 2)
                    p.Add("Jineng", row.zid, "I-9",
                          "momentum effect " + std::to_string(fx) + " is a Buff or Debuff");
                // Both bounds must be above zero. The two are not compared with each other here.
                if ((*e)["Xia"].Real() <= 0 || (*e)["Shang"].Real() <= 0)
                    p.Add("Jineng", row.zid, "I-9",
                          "momentum effect " + std::to_string(fx) + " needs Xia > 0 and Shang > 0");
            }
        }
        // Zero and negative values mean that no person is named. CheckPersons tests the Michuan
        // column of Ren, which points the other way, from person to skill.
        long long mc = row["Michuan"].Int();
        if (mc > 0 && !t.Has("Ren", mc))
            p.Add("Jineng", row.zid, "I-27",
                  "Michuan names person " + std::to_string(mc) + ", which does not exist");
    }
}

// One demand on the Jineng table: the id must exist and, if a kind is given, have that kind.
struct FixedSkill {
    // Zid in Jineng.
    int id;
    const char* kind;  // nullptr: any kind
};

// Looks up a fixed list of skill ids. A new id that is used without checking for its existence
// belongs in this list; give it a kind only where the kind matters.
void CheckFixedSkills(const DbTables& t, DbProblems& p) {
    // I-12: made without a cache check, so they must exist; kinds as the rules use them.
    static const FixedSkill fixed[] = {{151, "Quan"},
                                       {163, "Jian"},
                                       {175, "Dao"},
                                       {187, "Qi"},
                                       {204, "Neigong"},
                                       {218, "Qinggong"},
                                       {253, "Qishi"},
                                       {202, "Neigong"},
                                       {216, "Zhaojia"},
                                       {203, nullptr},
                                       {150, nullptr},
                                       {238, nullptr},
                                       {269, nullptr},
                                       {213, nullptr},
                                       {231, nullptr},
                                       {227, nullptr},
                                       {255, nullptr},
                                       {256, nullptr},
                                       {258, nullptr},
                                       {261, nullptr},
                                       {262, nullptr},
                                       {264, nullptr},
                                       {267, nullptr},
                                       {268, nullptr},
                                       {239, nullptr},
                                       // the sect manuals of the apprenticeship story
                                       {17, nullptr},
                                       {6, nullptr},
                                       {14, nullptr},
                                       {28, nullptr},
                                       {21, nullptr},
                                       {24, nullptr},
                                       {36, nullptr},
                                       {43, nullptr},
                                       {44, nullptr},
                                       {56, nullptr},
                                       {61, nullptr},
                                       {64, nullptr},
                                       {69, nullptr},
                                       {235, nullptr},
                                       {81, nullptr},
                                       {97, nullptr},
                                       {249, nullptr},
                                       {104, nullptr},
                                       {109, nullptr},
                                       {111, nullptr},
                                       {120, nullptr},
                                       {132, nullptr},
                                       {146, nullptr},
                                       {135, nullptr},
                                       {138, nullptr}};
    for (const auto& f : fixed) {
        // Find gives null for an absent id, and that is reported against the table because there
        // is no row to attach the problem to.
        const DbRow* row = t.Find("Jineng", f.id);
        if (!row) {
            p.AddTable("Jineng", "I-12", "skill " + std::to_string(f.id) + " is missing");
        } else if (f.kind && Kind(*row) != f.kind) {
            // Compares the folded kind, so skill 216 may be stored as Zhaojia or as Teji.
            p.Add("Jineng", f.id, "I-12", "Type must be " + std::string(f.kind) + ", not " + Kind(*row));
        }
    }
    // Skill 239 stands in the list above without a kind, because an entry can name just one and
    // this skill may have any of four. If it is absent, the loop has reported that, so here the
    // test is simply skipped.
    const DbRow* online = t.Find("Jineng", 239);
    if (online && !IsMember({"Quan", "Jian", "Dao", "Qi"}, Kind(*online)))
        p.Add("Jineng", 239, "I-12", "Type must be an outer kind, not " + Kind(*online));
}

// I-16 and the coverage the draws need: every quality, every kind, each sect's own range.
void CheckSkillCoverage(const DbTables& t, DbProblems& p) {
    // Collects in one pass over the skills what the tests below need: the qualities seen, the
    // number of skills per kind, the qualities per sect, and the qualities of the sect-less
    // skills. Nothing is reported until the pass is done.
    std::set<int> qualities;
    std::map<std::string, int> kinds;
    std::map<std::string, std::set<int>> sectQualities;
    std::set<int> freeQualities;
    for (const auto& row : t.Rows("Jineng")) {
        int qu = Quality(row);
        qualities.insert(qu);
        // A kind not met before starts at zero, so the counter needs no set-up.
        kinds[Kind(row)]++;
        std::string sect = row["Menpai"].Text();
        // Sect-less skills go into a set of their own and must not count for a sect, since the two
        // groups have separate demands below.
        if (sect == "None") {
            freeQualities.insert(qu);
        } else {
            sectQualities[sect].insert(qu);
        }
    }
    // Indexes 0..6 are the real qualities; index 7, None, is left out because CheckSkills forbids
    // it.
    for (int q = 0; q <= 6; ++q)
        if (!qualities.count(q)) p.AddTable("Jineng", "I-16", "no skill of quality " + kPinzhi[q]);
    // Enough of each kind for the learning limits of the bag (7 inner, 6 lightness, 6 parry, 9 momentum).
    static const std::pair<const char*, int> need[] = {{"Quan", 1},    {"Jian", 1},    {"Dao", 1},
                                                       {"Qi", 1},      {"Neigong", 7}, {"Qinggong", 6},
                                                       {"Zhaojia", 6}, {"Qishi", 9}};
    // Reading kinds[kind] for an absent kind inserts it with zero, so it is reported as "only 0
    // skills" and needs no separate case.
    for (const auto& [kind, n] : need)
        if (kinds[kind] < n)
            p.AddTable("Jineng", "I-16",
                       "only " + std::to_string(kinds[kind]) + " skills of kind " + kind + ", " +
                           std::to_string(n) + " needed");
    // Each value stands for a pair of neighbours, 0 or 1, 3 or 4, 5 or 6, and one of the two is
    // enough. Sect-less qualities {1, 4, 5} satisfy all three pairs; {2, 4, 6} fail the first, as
    // 2 belongs to no pair.
    for (int q : {0, 3, 5})  // sect-less skills for both manual lists and beyond them
        if (!freeQualities.count(q) && !freeQualities.count(q + 1))
            p.AddTable("Jineng", "I-16",
                       "no sect-less skill of quality " + kPinzhi[q] + " or " + kPinzhi[q + 1]);
    // The first 16 names of kMenpai are the sects that need their own skills, so the order of that
    // list matters here. A sect without any skill gets an empty set from the lookup and is
    // reported for each missing demand: three high qualities and one low one.
    for (int s = 0; s < 16; ++s) {
        const auto& qs = sectQualities[kMenpai[s]];
        for (int q : {4, 5, 6})
            if (!qs.count(q))
                p.AddTable("Jineng", "I-16", "sect " + kMenpai[s] + " has no skill of quality " + kPinzhi[q]);
        // A std::set is ordered, so its first element is the lowest quality. Index 3 is Yellow:
        // the qualities {3, 4, 5, 6} pass, while {4, 5, 6} are reported. The empty test must come
        // first, because begin() of an empty set may not be dereferenced.
        if (qs.empty() || *qs.begin() > 3)
            p.AddTable("Jineng", "I-16", "sect " + kMenpai[s] + " has no skill of quality Yellow or lower");
    }
}

// ---- talents, medicines, weapons -----------------------------------------------------------

void CheckTalents(const DbTables& t, DbProblems& p) {
    // Set by a Green talent with any id in 1..80 and reported after the loop, since one in the
    // whole range is enough.
    bool green = false;
    // Walks the expected ids and not the stored rows, so that gaps are found. Talents above 80 are
    // not looked at here.
    for (int id = 1; id <= 80; ++id) {
        const DbRow* row = t.Find("Tianfu", id);
        if (!row) {
            // Id 79 may be absent without a report. If the row does exist, it is handled like the
            // others.
            if (id != 79) p.AddTable("Tianfu", "I-15", "talent " + std::to_string(id) + " is missing");
            continue;
        }
        int qu = Quality(*row);
        if (qu == 1) green = true;
        // Ids 1..77 are the offered talents and need an index from 1 (Green) to 6 (Red). Talents
        // 78 to 80 may have any quality.
        if (id < 78 && (qu < 1 || qu > 6))
            p.Add("Tianfu", id, "I-15", "an offered talent needs a quality Green..Red");
    }
    if (!green) p.AddTable("Tianfu", "I-15", "no Green talent, so a new role cannot afford one");
}

void CheckMedicines(const DbTables& t, DbProblems& p) {
    for (int id = 1; id <= 10; ++id) {
        const DbRow* row = t.Find("Yao2", id);
        if (!row) {
            p.AddTable("Yao2", "I-13", "medicine " + std::to_string(id) + " is missing");
            continue;
        }
        // The effect must be above zero, so a row that exists but holds 0 here is still reported.
        if (id <= 3 && (*row)["HP"].Real() <= 0) p.Add("Yao2", id, "I-13", "a health medicine needs HP > 0");
        if (id >= 4 && id <= 6 && (*row)["MP"].Real() <= 0)
            p.Add("Yao2", id, "I-13", "an inner-force medicine needs MP > 0");
    }
}

// Weapons 1..53 must all exist, and twelve of them must also have a given kind.
void CheckWeapons(const DbTables& t, DbProblems& p) {
    // The id comes first and the kind second. Each id has to lie within 1..53, because the kind
    // loop relies on the existence loop to report missing rows.
    static const std::pair<int, const char*> kinds[] = {
        {16, "Quan"}, {19, "Quan"}, {20, "Quan"}, {18, "Quan"}, {28, "Jian"}, {31, "Jian"},
        {37, "Jian"}, {1, "Dao"},   {4, "Dao"},   {3, "Dao"},   {44, "Qi"},   {45, "Qi"}};
    for (int id = 1; id <= 53; ++id)
        if (!t.Has("Zhuangbei", id))
            p.AddTable("Zhuangbei", "I-14", "weapon " + std::to_string(id) + " is missing");
    for (const auto& [id, kind] : kinds) {
        // A missing weapon is null here and passed over, as the loop above has already reported
        // it.
        const DbRow* row = t.Find("Zhuangbei", id);
        if (row && (*row)["Type"].Text() != kind)
            p.Add("Zhuangbei", id, "I-14",
                  "Type must be " + std::string(kind) + ", not " + (*row)["Type"].Text());
    }
}

// ---- sects and persons ---------------------------------------------------------------------

void CheckSects(const DbTables& t, DbProblems& p) {
    // Checks each sect row together with the persons it names, then what the sects must cover as a
    // group. The maps and flags declared here outlive the row loop, because duplicates and
    // coverage show only across rows.
    const auto& rows = t.Rows("Menpai");
    // Sect name to the Zid of the last row that claimed it. It serves to find duplicates and,
    // after the loop, sects without a row.
    std::map<std::string, long long> bySect;
    std::map<long long, long long> memberOf;  // person -> sect row
    // One flag for each of the three alignment ranges; they are only ever switched on, and are
    // judged after the loop.
    bool xie = false, zhong = false, zheng = false;
    for (const auto& row : rows) {
        std::string sect = row["ZEMenpai"].Text();
        int s = MemberIndex(kMenpai, sect);
        // Reported, but the row is still checked like any other.
        if (row.zid == 17) p.Add("Menpai", row.zid, "I-17", "Zid 17 belongs to the player's own sect");
        // Only the first 16 names count as sects here, so None and Player are refused as well. A
        // negative index means that the name is not in the list.
        if (s < 0 || s > 15) {
            p.Add("Menpai", row.zid, "I-17", "ZEMenpai " + Quoted(sect) + " is not one of Shaolin..Xieyue");
            // The rest of the row is skipped, because its checks compare persons with a valid
            // sect. The row is not entered in bySect either, so it cannot stand in for a missing
            // sect.
            continue;
        }
        if (bySect.count(sect))
            p.Add("Menpai", row.zid, "I-17",
                  "sect " + sect + " already has row " + std::to_string(bySect[sect]));
        // Set after the duplicate test. A later duplicate overwrites the entry, so a third row of
        // the same sect is reported against the second one.
        bySect[sect] = row.zid;
        long long shane = row["Shane"].Int();
        if (shane < 1 || shane > 100) p.Add("Menpai", row.zid, "I-20", "Shane is outside 1..100");
        // The three ranges meet without a gap: 35 sets xie, 36 and 65 set zhong, 66 sets zheng.
        xie |= shane < 36;
        zhong |= shane >= 36 && shane <= 65;
        zheng |= shane > 65;

        std::vector<std::string> bad;
        auto members = IdList(row["RenList"], &bad);
        for (const auto& item : bad)
            p.Add("Menpai", row.zid, "I-6", "RenList item " + Quoted(item) + " is not a number");
        // The same ids as a set, for the head and post tests further down. The list itself is kept
        // for the loop, so that repeated ids are still seen.
        std::set<long long> memberSet(members.begin(), members.end());
        for (long long id : members) {
            const DbRow* ren = t.Find("Ren", id);
            if (!ren) {
                p.Add("Menpai", row.zid, "I-8",
                      "RenList names person " + std::to_string(id) + ", which does not exist");
                // A person who does not exist has no sect to compare and is not entered in
                // memberOf.
                continue;
            }
            // Membership is stored twice, in the sect's RenList and in the person's Menpai column,
            // and the two must agree.
            if ((*ren)["Menpai"].Text() != sect)
                p.Add("Menpai", row.zid, "I-19",
                      "member " + std::to_string(id) + " belongs to " + (*ren)["Menpai"].Text());
            if (id == 203 || id == 204)
                p.Add("Menpai", row.zid, "I-19",
                      "the childhood companion " + std::to_string(id) + " is a member");
            // The map spans all sect rows, so a person listed by two sects is found at the second
            // one. An id repeated within the same RenList is caught too, and the message then
            // names this very row.
            if (memberOf.count(id))
                p.Add("Menpai", row.zid, "I-19",
                      "member " + std::to_string(id) + " is also listed by sect row " +
                          std::to_string(memberOf[id]));
            memberOf[id] = row.zid;
        }
        long long head = row["Zhangmen"].Int();
        // Numbers below 1 are not looked up, so one null test covers both an unset head and a head
        // who does not exist.
        const DbRow* h = head >= 1 ? t.Find("Ren", head) : nullptr;
        if (!h) {
            p.Add("Menpai", row.zid, "I-18", "Zhangmen " + std::to_string(head) + " is no existing person");
        } else {
            // Checks from the sect to the person. CheckPersons does the reverse and looks for
            // persons marked as head whom no sect names.
            if ((*h)["IsZhangmen"].Int() != 1)
                p.Add("Menpai", row.zid, "I-18",
                      "head " + std::to_string(head) + " has IsZhangmen other than 1");
            if ((*h)["Menpai"].Text() != sect)
                p.Add("Menpai", row.zid, "I-18",
                      "head " + std::to_string(head) + " belongs to " + (*h)["Menpai"].Text());
            // The head has to be listed as an ordinary member too; being named in Zhangmen does
            // not make up for it.
            if (!memberSet.count(head))
                p.Add("Menpai", row.zid, "I-18", "head " + std::to_string(head) + " is not in RenList");
        }
        for (const char* post : {"ZuoHufa", "Youhufa", "ZhifaZL", "ChuangongZL", "WaishiZL", "GongdeZL"}) {
            const DbCell& cell = row[post];
            // NULL and -1 both mean a vacant post. This is why these six columns are the
            // exceptions in the nullableInts of Menpai.
            if (cell.IsNull() || cell.Int() == -1) continue;
            // Tested before membership, because the head is normally in RenList and would
            // otherwise pass as a member. The same person may hold several of the six posts.
            if (cell.Int() == head)
                p.Add("Menpai", row.zid, "I-19",
                      std::string(post) + " " + std::to_string(cell.Int()) + " is the head");
            else if (!memberSet.count(cell.Int()))
                p.Add("Menpai", row.zid, "I-19",
                      std::string(post) + " " + std::to_string(cell.Int()) + " is not -1 nor a member");
        }
    }
    // Finds the sects that no valid row claimed. An empty table gives 16 problems here.
    for (int s = 0; s < 16; ++s)
        if (!bySect.count(kMenpai[s])) p.AddTable("Menpai", "I-17", "no row for sect " + kMenpai[s]);
    // With no rows at all, the alignment problem would add nothing to the 16 missing sects, so it
    // is left out.
    if (!rows.empty() && !(xie && zhong && zheng))
        p.AddTable("Menpai", "I-20", "the sects do not cover all three alignments");
}

// The values come as long long and the lists hold int; the comparison widens the list element, so
// a large value cannot match by being cut short.
bool InList(const std::vector<int>& list, long long v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// I-25: appearance code "M"/"F", head, body and legs of that sex, height and head-size digits.
std::string AppearanceProblem(const std::string& code) {
    // The part numbers have gaps, so a simple range test would not do: for a man, head 10 is
    // refused although 9 and 11 are allowed. A new part must be added to the list of its sex.
    static const std::vector<int> mHead = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18,
                                           19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 91, 92};
    static const std::vector<int> mBody = {1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                           14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                           26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38};
    static const std::vector<int> mLegs = {1,  2,  7,  8,  10, 12, 14, 16, 17,
                                           18, 19, 25, 27, 31, 33, 34, 37, 38};
    static const std::vector<int> fHead = {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                           13, 19, 20, 91, 92, 93, 94, 95, 96, 97};
    static const std::vector<int> fBody = {1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 16, 19, 20};
    static const std::vector<int> fLegs = {1, 2, 3, 5, 9, 11, 12, 13, 14, 16, 17, 18};
    // Comes first because the code below reads fixed positions: one letter, then two digits each
    // for head, body and legs, and two more digits. A shorter text would be read past its end.
    if (code.size() != 9 || (code[0] != 'M' && code[0] != 'F'))
        return "must be 9 characters starting with M or F";
    // Must run before std::stoi, which throws when it finds no number.
    for (size_t i = 1; i < 9; ++i)
        if (code[i] < '0' || code[i] > '9') return "must hold digits after the sex letter";
    // Past the first test the letter is either M or F, so anything that is not M means the female
    // lists.
    bool man = code[0] == 'M';
    // In "M01020725" the head is 01, the body 02 and the legs 07, all of them in the male lists,
    // so the code passes. With F in front, 07 is not among the female legs and is reported. The
    // last two characters need only be digits.
    int head = std::stoi(code.substr(1, 2)), body = std::stoi(code.substr(3, 2)),
        legs = std::stoi(code.substr(5, 2));
    if (!InList(man ? mHead : fHead, head)) return "head " + code.substr(1, 2) + " is not a part of that sex";
    if (!InList(man ? mBody : fBody, body)) return "body " + code.substr(3, 2) + " is not a part of that sex";
    if (!InList(man ? mLegs : fLegs, legs)) return "legs " + code.substr(5, 2) + " is not a part of that sex";
    // An empty text means that the code is accepted; CheckPersons tests for this.
    return "";
}

// I-6, I-8, I-22: "weapon id|quality number" naming a weapon a fighter can use.
void CheckWeaponCell(const DbTables& t, DbProblems& p, const DbRow& row) {
    // "None" is a valid text for the cell, but a person without a weapon is still reported, under
    // I-22 and not as a format fault.
    std::string wuqi = row["Wuqi"].Text();
    if (wuqi == "None") {
        p.Add("Ren", row.zid, "I-22", "carries no weapon, so plays no attack in battle");
        return;
    }
    auto parts = SplitText(wuqi, '|');
    // Both stay empty unless the cell has exactly two parts, so the test below covers a wrong
    // number of parts and a part that is no number with one message. "12|3" gives id 12 and
    // quality 3.
    std::optional<long long> id, quality;
    if (parts.size() == 2) {
        id = ParseInt(parts[0]);
        quality = ParseInt(parts[1]);
    }
    if (!id.has_value() || !quality.has_value()) {
        p.Add("Ren", row.zid, "I-6", "Wuqi " + Quoted(wuqi) + " is not 'weapon id|quality number'");
        return;
    }
    // Index 7, None, is not allowed for a carried weapon.
    if (quality.value() < 0 || quality.value() > 6) {
        p.Add("Ren", row.zid, "I-8", "Wuqi quality " + std::to_string(quality.value()) + " is outside 0..6");
        // Returns early, so the weapon itself is not looked up when the quality is wrong.
        return;
    }
    // The weapon must exist and be one of the four outer kinds; any other Type is reported with
    // its name.
    const DbRow* w = t.Find("Zhuangbei", id.value());
    if (!w) {
        p.Add("Ren", row.zid, "I-8",
              "Wuqi names weapon " + std::to_string(id.value()) + ", which does not exist");
    } else if (!IsMember({"Quan", "Jian", "Dao", "Qi"}, (*w)["Type"].Text())) {
        p.Add("Ren", row.zid, "I-22",
              "Wuqi names weapon " + std::to_string(id.value()) + " of kind " + (*w)["Type"].Text());
    }
}

// Checks each person row, then what the persons must cover as a group: required ids, the total
// number, the identities and the secret skills.
void CheckPersons(const DbTables& t, DbProblems& p) {
    const auto& rows = t.Rows("Ren");
    // Filled during the row loop and compared afterwards with the identities that must occur at
    // least once.
    std::set<std::string> identities;
    for (const auto& row : rows) {
        // I-6 and I-8: talents (no empty item), weapon "id|quality", medicines, learnable skills.
        std::vector<std::string> bad;
        // Reads with keepEmpty set, unlike the Yao and SQLJineng lists below, which use the
        // default of CheckIds.
        for (long long id : IdList(row["Tianfu"], &bad, true))
            if (!t.Has("Tianfu", id))
                p.Add("Ren", row.zid, "I-8",
                      "Tianfu names talent " + std::to_string(id) + ", which does not exist");
        for (const auto& item : bad)
            p.Add("Ren", row.zid, "I-6", "Tianfu item " + Quoted(item) + " is not a number");
        CheckIds(t, p, "Ren", row, "Yao", "Yao2");
        CheckIds(t, p, "Ren", row, "SQLJineng", "Jineng");

        CheckWeaponCell(t, p, row);

        // Here Michuan names a skill, whereas in Jineng the column of the same name holds a
        // person. Zero and negative values name nothing.
        long long mc = row["Michuan"].Int();
        if (mc > 0 && !t.Has("Jineng", mc))
            p.Add("Ren", row.zid, "I-27",
                  "Michuan names skill " + std::to_string(mc) + ", which does not exist");
        std::string shenfen = row["Shenfen"].Text();
        if (shenfen == "None") p.Add("Ren", row.zid, "I-23", "Shenfen is None");
        // "None" is added as well when it occurs, which does no harm: the final test asks only for
        // particular names.
        identities.insert(shenfen);
        // The level is kept in the column Exp; 2 is the lowest value that passes.
        if (row["Exp"].Int() < 2)
            p.Add("Ren", row.zid, "I-24", "level (Exp) is below 2, so the person may learn no skill");
        // An empty result means a well-formed code. The sex test below also uses it, to avoid a
        // second problem for a code that has already been refused.
        std::string look = AppearanceProblem(row["MoxingS"].Text());
        if (!look.empty())
            p.Add("Ren", row.zid, "I-25", "MoxingS " + Quoted(row["MoxingS"].Text()) + " " + look);
        // rfind with position 0 can match only at the very start, so this asks whether the code
        // begins with M. M requires IsMan 1 and F requires 0; any other number is reported.
        if (row["IsMan"].Int() != (row["MoxingS"].Text().rfind('M', 0) == 0 ? 1 : 0) && look.empty())
            p.Add("Ren", row.zid, "I-25", "IsMan does not match the sex letter of MoxingS");
        // Zero stands for "no sect found", which works because valid Zids start at 1.
        long long sectRow = 0;
        if (row["Menpai"].Text() == "Player")
            p.Add("Ren", row.zid, "I-19", "Menpai is Player: the own sect is made in play");
        if (row["IsZhangmen"].Int() == 1) {
            // Searches the sect rows for one that names this person as head. Whether that sect
            // also matches the person's Menpai is tested in CheckSects.
            for (const auto& m : t.Rows("Menpai"))
                if (m["Zhangmen"].Int() == row.zid) sectRow = m.zid;
            if (!sectRow)
                p.Add("Ren", row.zid, "I-18", "IsZhangmen is 1 but no sect has this person as head");
        }
        for (const char* col : {"Daode", "Zizhi", "Fuyuan"}) {
            long long v = row[col].Int();
            // Daode may be 0, while Zizhi and Fuyuan start at 1. The upper limit is 100 for all
            // three.
            long long lo = std::string(col) == "Daode" ? 0 : 1;
            if (v < lo || v > 100)
                p.Add("Ren", row.zid, "I-4",
                      std::string(col) + " " + std::to_string(v) + " is outside " + std::to_string(lo) +
                          "..100");
        }
    }
    // Persons who must exist by id. The order of the list has no meaning except for the order of
    // the reports.
    for (int id :
         {203, 204, 169, 149, 148, 146, 147, 150, 151, 152, 114, 115, 116, 117, 118, 119, 120, 121, 140, 153,
          156, 157, 164, 165, 171, 180, 187, 190, 197, 198, 199, 200, 201, 202, 162, 163, 168, 1,   11,  12,
          13,  14,  25,  33,  34,  38,  55,  65,  71,  83,  101, 109, 110, 111, 160, 161, 179, 188, 196})
        if (!t.Has("Ren", id)) p.AddTable("Ren", "I-21", "person " + std::to_string(id) + " is missing");
    // Counts rows and is independent of the id list above: 153 persons do not help if a required
    // id is absent, and the other way round.
    if (rows.size() < 153)
        p.AddTable("Ren", "I-26", "only " + std::to_string(rows.size()) + " persons, 153 needed");
    // Each of these identities needs at least one person. A person has one Shenfen and so can
    // cover only one of them.
    for (const char* s : {"Biaoshi", "Jiefei", "Xiake", "Eren", "Guanfu", "Yinzei", "Meinv", "Cike",
                          "Yisheng", "Zongshi", "Fodao", "Yinshi", "Guaike", "Qigai"})
        if (!identities.count(s)) p.AddTable("Ren", "I-26", std::string("no person of identity ") + s);
    // I-27 coverage: at least one skill passed on in secret by a person who names it back.
    bool pair = false;
    for (const auto& sk : t.Rows("Jineng")) {
        long long who = sk["Michuan"].Int();
        const DbRow* r = who > 0 ? t.Find("Ren", who) : nullptr;
        if (r && (*r)["Michuan"].Int() > 0 && t.Has("Jineng", (*r)["Michuan"].Int())) pair = true;
    }
    // An empty person table is already reported by the id and number tests, so this problem is
    // held back then.
    if (!rows.empty() && !pair)
        p.AddTable("Ren", "I-27", "no person passes on a secret skill that names them");
}

// ---- references of event rows into the world tables (I-6, I-8, I-37, places) ------------------

void CheckEventReferences(const DbTables& t, DbProblems& p) {
    // Follows the references in Shijian rows and checks the inner format of their list cells,
    // which CheckColumns treats as plain text.
    for (const auto& row : t.Rows("Shijian")) {
        // The five calls differ only in the column and the table it refers to; both bad items and
        // missing targets are reported by CheckIds.
        CheckIds(t, p, "Shijian", row, "NpcZidList", "Ren");
        CheckIds(t, p, "Shijian", row, "ZDDiXuhaoS", "Ren");
        CheckIds(t, p, "Shijian", row, "ZhengYao", "Yao2");
        CheckIds(t, p, "Shijian", row, "ZhengTaskwupin", "TaskWupin");
        CheckIds(t, p, "Shijian", row, "ZhengMiji", "Jineng");
        // Pairs each column with the table its number refers to. The type of the first pair is
        // spelled out because the compiler cannot work out the element type from bare braces.
        for (const auto& [col, target] : {std::pair<const char*, const char*>{"WPYao", "Yao2"},
                                          {"WPZhuangbei", "Zhuangbei"},
                                          {"WPTaskwupin", "TaskWupin"}}) {
            const DbCell& cell = row[col];
            // NULL is the proper way to say that no item is needed, so nothing is looked up.
            if (cell.IsNull()) continue;
            // Zero gets a message of its own under I-37 in place of the general "does not exist".
            // Any other number, negative ones included, is looked up.
            if (cell.Int() == 0)
                p.Add("Shijian", row.zid, "I-37",
                      std::string(col) + " is 0: leave it NULL when no item is needed");
            else if (!t.Has(target, cell.Int()))
                p.Add("Shijian", row.zid, "I-8",
                      std::string(col) + " names " + target + " " + std::to_string(cell.Int()) +
                          ", which does not exist");
        }
        // Weapons as "id^quality name".
        for (const auto& item : ListItems(row["ZhengZhuangbei"])) {
            auto f = SplitText(item, '^');
            // Stays empty when the item does not have exactly two parts. The next test looks at id
            // first, so f[1] is read only when it exists.
            auto id = f.size() == 2 ? ParseInt(f[0]) : std::nullopt;
            if (!id || !IsMember(kPinzhi, f[1]))
                p.Add("Shijian", row.zid, "I-6",
                      "ZhengZhuangbei item " + Quoted(item) + " is not 'weapon id^quality name'");
            else if (!t.Has("Zhuangbei", *id))
                p.Add("Shijian", row.zid, "I-8",
                      "ZhengZhuangbei names Zhuangbei " + std::to_string(*id) + ", which does not exist");
        }
        // Dialogue "speaker^line", requirements "attribute^flag^threshold", changes "index^attribute^amount".
        for (const char* col : {"DuihuaS", "NoDuihuaS"})
            for (const auto& item : ListItems(row[col])) {
                // "3^some words" splits into speaker 3 and the line. A second '^' inside the
                // spoken line gives three parts, so the item is refused.
                auto f = SplitText(item, '^');
                if (f.size() != 2 || !ParseInt(f[0]))
                    p.Add("Shijian", row.zid, "I-6",
                          std::string(col) + " item " + Quoted(item) + " is not 'speaker^line'");
            }
        // Scroll lines and options are plain texts: a '^' in them is a slip of the author.
        for (const char* col : {"XiaoguoList", "XuanzeS"}) {
            // The whole cell is searched without splitting it, so the problem names the column but
            // not the item.
            std::string text = row[col].Text();
            if (text != "None" && text.find('^') != std::string::npos)
                p.Add("Shijian", row.zid, "I-6", std::string(col) + " holds a '^'");
        }
        for (const auto& item : ListItems(row["PYQList"])) {
            auto f = SplitText(item, '^');
            // The size test comes first so that f[0] and f[2] exist. The attribute must be in
            // kRenSX and the threshold a whole number; the flag in the middle is not checked.
            if (f.size() != 3 || !IsMember(kRenSX, f[0]) || !ParseInt(f[2]))
                p.Add("Shijian", row.zid, "I-6",
                      "PYQList item " + Quoted(item) + " is not 'attribute^flag^threshold'");
        }
        for (const char* col : {"ZhengRenGai", "FuRenGai", "WeiRenGai", "ZhengMenpaiGai"}) {
            // The last column of the list changes a sect, the other three a person. The flag picks
            // the matching attribute list and the wording of the message.
            bool sect = std::string(col) == "ZhengMenpaiGai";
            for (const auto& item : ListItems(row[col])) {
                auto f = SplitText(item, '^');
                // All three parts are needed, with whole numbers at both ends and an attribute
                // name in the middle. The first number is not looked up in any table, so a number
                // that names nothing passes here.
                if (f.size() != 3 || !ParseInt(f[0]) || !ParseInt(f[2]) ||
                    !IsMember(sect ? kMenpaiSX : kRenSX, f[1]))
                    p.Add("Shijian", row.zid, "I-6",
                          std::string(col) + " item " + Quoted(item) + " is not '" +
                              (sect ? "sect^attribute^amount'" : "index^attribute^amount'"));
            }
        }
        for (const char* col : {"Scene", "ToScene"}) {
            // "None" means that no scene is given and passes; any other text must be known to
            // IsSceneName.
            std::string scene = row[col].Text();
            if (scene != "None" && !IsSceneName(scene))
                p.Add("Shijian", row.zid, "I-38", std::string(col) + " " + Quoted(scene) + " names no scene");
        }
    }
}

// A check is put forward by its registrar object, so a new Check function needs a line here as
// well. The objects are set up in the order they are written. Their unnamed namespace keeps other
// files from referring to them, so a linker may leave this file out if it is taken from a static
// library.
DbRuleRegistrar r1("columns", CheckColumns);
DbRuleRegistrar r2("id ranges", CheckIdRanges);
DbRuleRegistrar r3("skill buff lists", CheckJinengLists);
DbRuleRegistrar r4("skills", CheckSkills);
DbRuleRegistrar r5("fixed skills", CheckFixedSkills);
DbRuleRegistrar r6("skill coverage", CheckSkillCoverage);
DbRuleRegistrar r7("talents", CheckTalents);
DbRuleRegistrar r8("medicines", CheckMedicines);
DbRuleRegistrar r9("weapons", CheckWeapons);
DbRuleRegistrar r10("sects", CheckSects);
DbRuleRegistrar r11("persons", CheckPersons);
DbRuleRegistrar r12("event references", CheckEventReferences);

}  // namespace
}  // namespace testsupport
