/*
 * Loads an SQLite database into memory and runs a list of checks over that snapshot, collecting
 * one text line per problem. The path overload of ValidateDatabase opens the file and passes the
 * connection to the other overload, which builds DbTables and hands it, with one shared
 * DbProblems, to the registered rules in turn. DbRuleRegistrar objects fill the rule list, so they
 * must be constructed before validation starts. Among the text helpers, ListItems splits what
 * DbCell::Text returns, and IdList turns those items into numbers with ParseInt.
 */
#include "support/DbValidator.h"

#include <algorithm>

namespace testsupport {

// NULL and "" give the same result, so a rule that must tell them apart looks at type. A float
// gets six decimals: 1.5 becomes "1.500000", which ParseInt rejects.
std::string DbCell::Text() const {
    switch (type) {
        case SQLITE_TEXT:
            return s.empty() ? "None" : s;
        case SQLITE_INTEGER:
            return std::to_string(i);
        case SQLITE_FLOAT:
            return std::to_string(r);
        default:
            return "None";
    }
}

// The static cell outlives the call, so the reference stays valid for a missing column, and the
// lookup adds no entry to cells.
const DbCell& DbRow::operator[](const std::string& column) const {
    static const DbCell null;
    auto it = cells.find(column);
    return it == cells.end() ? null : it->second;
}

DbTables::DbTables(sqlite3* db) {
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    // The names are gathered first so that st is free to be used again below.
    sqlite3_finalize(st);
    for (const auto& table : tables) {
        auto& cols = columns_[table];
        std::string info = "PRAGMA table_info(\"" + table + "\")";
        if (sqlite3_prepare_v2(db, info.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const unsigned char* type = sqlite3_column_text(st, 2);
                cols.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                  type ? reinterpret_cast<const char*>(type) : "");
            }
        }
        sqlite3_finalize(st);
        // Stored order, as the game's preload visits the rows.
        std::string all = "SELECT * FROM \"" + table + "\"";
        if (sqlite3_prepare_v2(db, all.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            // A failed prepare leaves st null, and finalizing null does nothing. HasTable still
            // knows the table, while Rows returns an empty list for it.
            sqlite3_finalize(st);
            continue;
        }
        auto& rows = rows_[table];
        while (sqlite3_step(st) == SQLITE_ROW) {
            DbRow row;
            int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                DbCell cell;
                // Read the storage class before any column_text call: SQLite leaves it undefined
                // after a type conversion.
                cell.type = sqlite3_column_type(st, c);
                if (cell.type == SQLITE_INTEGER) cell.i = sqlite3_column_int64(st, c);
                if (cell.type == SQLITE_FLOAT) cell.r = sqlite3_column_double(st, c);
                // A blob is kept as text, so rules cannot tell the two apart. Building the string
                // from a char pointer ends it at the first zero byte.
                if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) {
                    const unsigned char* t = sqlite3_column_text(st, c);
                    cell.s = t ? reinterpret_cast<const char*>(t) : "";
                    cell.type = SQLITE_TEXT;
                }
                row.cells[sqlite3_column_name(st, c)] = cell;
            }
            // The key is column 0 whatever its name, as the preload reads it; a key that is not
            // an integer is reported by the key rule.
            if (n > 0) {
                const DbCell& first = row.cells[sqlite3_column_name(st, 0)];
                row.zid = first.IsInt() ? first.i : 0;
            }
            // rows.size() is the position this row is about to take, so the index is written
            // before push_back. For a duplicate key the later row wins: id 7 at positions 0 and 1
            // leaves 7 mapped to 1, so Find returns the second row while Rows still holds both.
            index_[table][row.zid] = rows.size();
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(st);
    }
}

const std::vector<std::pair<std::string, std::string>>& DbTables::Columns(const std::string& table) const {
    static const std::vector<std::pair<std::string, std::string>> none;
    auto it = columns_.find(table);
    return it == columns_.end() ? none : it->second;
}

bool DbTables::HasColumn(const std::string& table, const std::string& column) const {
    const auto& cols = Columns(table);
    return std::any_of(cols.begin(), cols.end(), [&](const auto& c) { return c.first == column; });
}

const std::vector<DbRow>& DbTables::Rows(const std::string& table) const {
    static const std::vector<DbRow> none;
    auto it = rows_.find(table);
    return it == rows_.end() ? none : it->second;
}

// An index entry for a table is made only together with a stored row, so rows_.at finds the table.
// The pointer leads into rows_ and must not outlive this object.
const DbRow* DbTables::Find(const std::string& table, long long zid) const {
    auto t = index_.find(table);
    if (t == index_.end()) return nullptr;
    auto r = t->second.find(zid);
    return r == t->second.end() ? nullptr : &rows_.at(table)[r->second];
}

void DbProblems::Add(const std::string& table, long long zid, const std::string& rule,
                     const std::string& what) {
    list_.push_back(table + " " + std::to_string(zid) + ": " + rule + ": " + what);
}

void DbProblems::AddTable(const std::string& table, const std::string& rule, const std::string& what) {
    list_.push_back(table + ": " + rule + ": " + what);
}

// The local static is built on first use, so registrars in other files can add rules during static
// initialisation, whatever the order of those files.
std::vector<DbRule>& DbRules() {
    static std::vector<DbRule> rules;
    return rules;
}

// DbCheck is a plain function pointer, so a lambda passed here cannot capture anything.
DbRuleRegistrar::DbRuleRegistrar(std::string name, DbCheck check) {
    DbRules().push_back({std::move(name), check});
}

std::vector<std::string> ValidateDatabase(sqlite3* db) {
    DbTables tables(db);
    DbProblems problems;
    for (const auto& rule : DbRules()) rule.check(tables, problems);
    return problems.List();
}

std::vector<std::string> ValidateDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (!std::filesystem::exists(file) ||
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it must be closed. For a file
        // that does not exist db is still null and closing does nothing.
        sqlite3_close(db);
        return {file.string() + ": cannot be opened"};
    }
    auto problems = ValidateDatabase(db);
    sqlite3_close(db);
    return problems;
}

// Gives one item more than there are separators, so an empty text gives one empty item. In "a|"
// the separator is at 1, start becomes 2, and substr at the end of the text gives the empty last
// item.
std::vector<std::string> SplitText(const std::string& text, char sep) {
    std::vector<std::string> items;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        items.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return items;
        start = at + 1;
    }
}

std::optional<long long> ParseInt(const std::string& text) {
    // Eighteen characters hold at most 999999999999999999, which fits in long long, so std::stoll
    // cannot overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    return std::stoll(text);
}

// NULL and "" arrive as "None" and give no items even with keepEmpty. Only the whole text counts:
// in "None|3" the word is an ordinary item.
std::vector<std::string> ListItems(const DbCell& cell, bool keepEmpty) {
    std::vector<std::string> items;
    std::string text = cell.Text();
    if (text == "None") return items;
    for (auto& item : SplitText(text, '|'))
        if (keepEmpty || !item.empty()) items.push_back(std::move(item));
    return items;
}

// "3|x|5" returns 3 and 5 and adds x to bad, so positions in the result need not match those in
// the text. With keepEmpty an empty item fails ParseInt and goes to bad too. When bad is null such
// items are dropped.
std::vector<long long> IdList(const DbCell& cell, std::vector<std::string>* bad, bool keepEmpty) {
    std::vector<long long> ids;
    for (const auto& item : ListItems(cell, keepEmpty)) {
        if (auto v = ParseInt(item)) {
            ids.push_back(*v);
        } else if (bad) {
            bad->push_back(item);
        }
    }
    return ids;
}

// MemberIndex returns positions in these lists, so the order of the names matters as well as their
// spelling.
const std::vector<std::string> kPinzhi = {"White",  "Green",  "Cyan", "Yellow",
                                          "Purple", "Orange", "Red",  "None"};
const std::vector<std::string> kMenpai = {"Shaolin",  "Wudang",    "Emei",  "Huashan", "Quanzhen", "Gaibang",
                                          "Kongtong", "Qingcheng", "Dali",  "Kunlun",  "Fentian",  "Mizong",
                                          "Buye",     "Mingjiao",  "Yanyu", "Xieyue",  "Player",   "None"};
const std::vector<std::string> kJNType = {"Quan",     "Jian",    "Dao",  "Qi",   "Neigong",
                                          "Qinggong", "Zhaojia", "None", "Qishi"};
// This list and kJueBuff have no "None", so an empty cell, which Text() reads as "None", is not a
// member.
const std::vector<std::string> kZhaoshi = {"Zheng", "Rou", "Gang", "Miao", "Qi",
                                           "Xian",  "Man", "Kuai", "Sha"};
const std::vector<std::string> kWQType = {"Quan", "Jian", "Dao", "Qi", "None"};
const std::vector<std::string> kShenfen = {"Xiake",   "Eren",   "Guanfu",  "Cike",    "Meinv",   "Yinzei",
                                           "Biaoshi", "Jiefei", "Yisheng", "Guaike",  "Zongshi", "Fodao",
                                           "Qigai",   "Yinshi", "Wenshi",  "Baixing", "None"};
const std::vector<std::string> kJueBuff = {
    "Jianren", "Guiyuan", "Zhongji",  "Lianji",    "Baoji",   "Yuhe",      "Nayuan",  "Bishan",
    "Bizhong", "Bifan",   "Miankong", "Xixing",    "Yuanhu",  "Zhenshang", "Qishang", "Pofang",
    "Xixue",   "Xingyi",  "Guimei",   "Yichu",     "Quanti",  "Mangluan",  "Hunmi",   "Shiming",
    "Chidun",  "Duoli",   "Pojia",    "Zengshang", "Zhongdu", "Poling",    "Xuruo",   "Wuli"};
const std::vector<std::string> kDidianType = {"NPC",     "Zhangmen",  "Dizi",   "Muzhuang", "Shugui",
                                              "Liandan", "Lianqi",    "Biguan", "Shijian",  "Gaoshi",
                                              "Maiyi",   "Shangdian", "Kezhan", "Wuguan",   "None"};
const std::vector<std::string> kChufaType = {"Xuanxiang", "JieshuDH", "None"};
// No fixed offset leads from a name to its UP form: XiQuan is 13 and XiQuanUP 20, but XiDao is 15
// and XiDaoUP 23.
const std::vector<std::string> kRenSX = {
    "Menpai",  "Daode", "Shengwang", "Xingge",   "Shenfen", "Zizhi",   "Fuyuan",      "Exp",   "HPUP",
    "NeiliUP", "Gong",  "Fang",      "Qing",     "XiQuan",  "XiJian",  "XiDao",       "XiQi",  "Anqi",
    "Yiliao",  "Dushu", "XiQuanUP",  "XiJianUP", "XiQiUP",  "XiDaoUP", "Xiuliandian", "Dazao", "None"};
const std::vector<std::string> kMenpaiSX = {"Shane", "Shengwang", "Exp",    "Tiekuang",
                                            "Mucai", "Shiwu",     "Guanxi", "None"};

int MemberIndex(const std::vector<std::string>& members, const std::string& name) {
    auto it = std::find(members.begin(), members.end(), name);
    return it == members.end() ? -1 : int(it - members.begin());
}

bool IsMember(const std::vector<std::string>& members, const std::string& name) {
    return MemberIndex(members, name) >= 0;
}

bool IsSceneName(const std::string& name) {
    static const std::vector<std::string> scenes = {
        "CJBeimoxd",     "CJBuyecheng", "CJCuiyushan",  "CJDali",       "CJEmei",       "CJFenglingdu",
        "CJFentianjiao", "CJGaibang",   "CJGaochangmg", "CJGaoshengdk", "CJGaoshengkz", "CJHuashanpai",
        "CJKaifengyl",   "CJKongtong",  "CJKumudao",    "CJKunlun",     "CJLiaodongdk", "CJLingxiaoshan",
        "CJLongmenkz",   "CJLongyagu",  "CJMingjiao",   "CJMizong",     "CJQianshedao", "CJQingcheng",
        "CJQuanzhen",    "CJShangjing", "CJShaolin",    "CJTianlongsi", "CJTianshan",   "CJWudang",
        "CJXiangyang",   "CJXieyuesz",  "CJXijindukou", "CJYangzhou",   "CJYanyulou",   "CJYoujiankz",
        "CJZiyandao",    "Damap"};
    return IsMember(scenes, name);
}

}  // namespace testsupport
