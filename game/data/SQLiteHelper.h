#pragma once
// Access to the game database Vanto.db. The packaged copy (assets folder) replaces the working
// copy in the data folder on the first access of every run; every later access of the run
// opens that working copy. One object serves one piece of work (the preload, or the build of
// one record) and is closed by its user with SQLiteClose.
//
// Table and column names must be the code's own constants: anything but letters, digits and
// '_' is refused (logged, absent value), and the id is always bound as a parameter.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Enums.h"
#include "data/Sp.h"

struct sqlite3;
struct sqlite3_stmt;
struct Shijian;
struct DRen;

class SQLiteHelper {
  public:
    /// Refreshes the working copy when this is the run's first access, then opens it.
    SQLiteHelper();
    ~SQLiteHelper();
    SQLiteHelper(const SQLiteHelper&) = delete;
    SQLiteHelper& operator=(const SQLiteHelper&) = delete;

    /// Releases the statement and closes the connection; the object is unusable afterwards.
    void SQLiteClose();

    /// The value as text; "None" for no row, NULL, empty text or an unreadable value.
    std::string QueryString(std::string_view tableName, std::string_view column, int zid);
    /// The value as a 32-bit integer; -1 for no row, NULL or a value that is not an integer.
    int QueryInt(std::string_view tableName, std::string_view column, int zid);
    /// The value as a single-precision float; -1 for no row, NULL or a value that is not a number.
    float QueryFloat(std::string_view tableName, std::string_view column, int zid);
    /// The value as a flag (an integer other than 0 is true); false for no row. Nothing calls it.
    bool QueryBool(std::string_view tableName, std::string_view column, int zid);
    /// True only for the integer 1; false for no row (logged), NULL or any other value.
    bool QueryBoolInt(std::string_view tableName, std::string_view column, int zid);

    /// The start-up preload: every row of the ten tables into the caches of LinS::DD().
    void QueryReload();
    /// Rebuilds LinS::DD().JHJinengDic (sect-less skill ids by kind) from the skill cache.
    void FenleiJHSKill();

    /// Why the start-up preload of this run failed (the working copy could not be refreshed or
    /// opened, a table could not be read, or a table the rules need holds no rows); empty while
    /// it has not failed. The caches of a failed preload are short of what the rules need: no
    /// world may be filed from them and nothing saved in that run.
    static const std::string& PreloadProblem();
    /// The ten tables the preload reads, in its order.
    static const std::vector<std::string>& PreloadTables();
    /// The tables the preload needs rows in: all ten. Tests whose fixture database holds only
    /// the rows they need clear it; ResetGameState puts it back.
    static std::vector<std::string> TablesNeedingRows;

    /// Builds one event record by id for the preload. The event factory installs it; while it
    /// is empty the preload files no events (and logs that once).
    static inline std::function<Sp<Shijian>(int)> ShijianBuilder;
    /// Builds one fixed person by id for the preload. The person factory installs it; while it
    /// is empty the preload files no fixed persons (and logs that once).
    static inline std::function<Sp<DRen>(int)> RenBuilder;

    /// The working copy: data folder + "/Vanto.db".
    static std::string WorkingCopyPath();

    std::string _sqlDBLocation;  ///< "URI=file:" + working-copy path

  private:
  public:
    struct Value;  ///< one cell read

  private:
    /// Reads one cell into `out`; false for no row or a refused or failed read.
    bool fetch(std::string_view table, std::string_view column, int zid, Value& out);
    bool ensureOpen();
    static void refreshWorkingCopy();

    sqlite3* dbConnection = nullptr;
    sqlite3_stmt* dbCommand = nullptr;  ///< the statement of the most recent query
    bool closed = false;
    bool openFailed = false;
    std::string scratch;  ///< the text of the most recent database read
};

/// Logs that column `column` of row `zid` of `table` holds `text`, which names no member.
void LogNotAMemberName(std::string_view table, int zid, const char* column, const std::string& text);

/// The member named by `text`, the value of column `column` of row `zid` of `table`; for any
/// other text `fallback`, with a log line.
template <typename E>
E ColumnEnumOr(const std::string& text, E fallback, std::string_view table, int zid, const char* column) {
    E v = fallback;
    if (TryParseEnum(text, v)) return v;
    LogNotAMemberName(table, zid, column, text);
    return fallback;
}
