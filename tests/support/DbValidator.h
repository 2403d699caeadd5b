#pragma once
// Checks a game database file against the rules its readers rely on: every column with its
// storage class, no NULL where a reader would turn it into a value, enumeration names, list
// texts, ids that rows and rules name, and the integrity rules between tables.
//
// Each problem is one line "<Table> <Zid>: <rule>: <what is wrong>" ("<Table>: <rule>: ..."
// for a problem of a whole table), so a broken row names its table, its id and the rule.
//
// Rules are registered in a list; another file adds its own with
//     static testsupport::DbRuleRegistrar reg("I-30 monthly events", [](const DbTables& t, DbProblems& p) {
//         for (const auto& row : t.Rows("Shijian")) { ... p.Add("Shijian", row.zid, "I-30", "..."); }
//     });
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// One stored value with its storage class (SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL).
struct DbCell {
    int type = SQLITE_NULL;
    long long i = 0;
    double r = 0;
    std::string s;

    bool IsNull() const { return type == SQLITE_NULL; }
    bool IsInt() const { return type == SQLITE_INTEGER; }
    bool IsNumber() const { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; }
    /// The text as the game's text reader gives it: NULL and "" read as "None".
    std::string Text() const;
    /// The integer as the game's integer reader gives it: -1 unless stored as an integer.
    long long Int() const { return IsInt() ? i : -1; }
    double Real() const { return type == SQLITE_INTEGER ? double(i) : type == SQLITE_FLOAT ? r : -1; }
};

struct DbRow {
    long long zid = 0;
    std::map<std::string, DbCell> cells;
    /// A missing column reads as NULL.
    const DbCell& operator[](const std::string& column) const;
};

/// The whole file read once: tables, declared columns and rows in stored order.
class DbTables {
  public:
    explicit DbTables(sqlite3* db);

    bool HasTable(const std::string& table) const { return columns_.count(table) > 0; }
    /// Declared columns in order, with their declared types.
    const std::vector<std::pair<std::string, std::string>>& Columns(const std::string& table) const;
    bool HasColumn(const std::string& table, const std::string& column) const;
    const std::vector<DbRow>& Rows(const std::string& table) const;
    const DbRow* Find(const std::string& table, long long zid) const;
    bool Has(const std::string& table, long long zid) const { return Find(table, zid) != nullptr; }

  private:
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> columns_;
    std::map<std::string, std::vector<DbRow>> rows_;
    std::map<std::string, std::map<long long, size_t>> index_;
};

class DbProblems {
  public:
    void Add(const std::string& table, long long zid, const std::string& rule, const std::string& what);
    void AddTable(const std::string& table, const std::string& rule, const std::string& what);
    const std::vector<std::string>& List() const { return list_; }

  private:
    std::vector<std::string> list_;
};

using DbCheck = void (*)(const DbTables&, DbProblems&);
struct DbRule {
    std::string name;
    DbCheck check;
};

/// Every registered rule, in registration order within a file.
std::vector<DbRule>& DbRules();
struct DbRuleRegistrar {
    DbRuleRegistrar(std::string name, DbCheck check);
};

/// Runs every registered rule on the file; empty when the database is sound. A file that cannot
/// be opened gives one problem saying so.
std::vector<std::string> ValidateDatabase(const std::filesystem::path& file);
std::vector<std::string> ValidateDatabase(sqlite3* db);

// ---- list-text helpers shared by the rules ------------------------------------------------

/// Splits at `sep`, keeping empty items ("a||b" gives three items).
std::vector<std::string> SplitText(const std::string& text, char sep);
/// A decimal integer (optional minus sign), nothing else.
std::optional<long long> ParseInt(const std::string& text);
/// Items of a list text split at '|': empty items skipped unless keepEmpty; "None" is the empty
/// list.
std::vector<std::string> ListItems(const DbCell& cell, bool keepEmpty = false);
/// Items of an id list: empty items skipped unless keepEmpty; "None" is the empty list. Items that
/// are not integers are reported through `bad`.
std::vector<long long> IdList(const DbCell& cell, std::vector<std::string>* bad, bool keepEmpty = false);

/// Member names of the enumerations stored by name.
extern const std::vector<std::string> kPinzhi, kMenpai, kJNType, kZhaoshi, kWQType, kShenfen, kJueBuff,
    kDidianType, kChufaType, kRenSX, kMenpaiSX;
bool IsMember(const std::vector<std::string>& members, const std::string& name);
/// Position of a member name, -1 when it is none.
int MemberIndex(const std::vector<std::string>& members, const std::string& name);

/// The names of the place scenes (the 37 scenes with a display name) and the overworld.
bool IsSceneName(const std::string& name);

}  // namespace testsupport
