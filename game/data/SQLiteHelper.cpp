#include "data/SQLiteHelper.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "data/LinS.h"
#include "data/Singleton.h"
#include "engine/Log.h"
#include "engine/Paths.h"

// ---------------------------------------------------------------------------------------------
// Table snapshots. While the preload scans a table ("select * from T") it keeps the rows it read,
// and the factories' single-value reads of that table are answered from them: the same values the
// per-column query would give, without a query per column and a connection per row. Outside the
// preload every read goes to the database.

struct SQLiteHelper::Value {
    int type = SQLITE_NULL;
    int64_t i = 0;
    double d = 0;
    std::string_view s;  ///< the text; it lives in the scan's text store or the helper's scratch
};

namespace {

/// One scanned cell; a text lies in the snapshot's text store.
struct Cell {
    int type = SQLITE_NULL;
    uint32_t len = 0;
    union {
        int64_t i = 0;
        double d;
        size_t at;  ///< where the text starts in the store
    };
};

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

struct TableSnapshot {
    std::string name;
    std::unordered_map<std::string, int> columns;  ///< column name as declared, and lower-case -> index
    int width = 0;                                 ///< columns per row
    std::vector<int64_t> keys;                     ///< column 0 of each row, in stored order
    std::vector<Cell> cells;                       ///< row-major, width cells per row
    std::string text;                              ///< every text cell, one after the other
    std::unordered_map<int64_t, size_t> rowOfKey;  ///< first row of each key
    size_t current = 0;                            ///< the row being built (checked first)
    // Factories read the columns of every row in the same order: remembering which column
    // followed which answers most look-ups with one comparison instead of a hash.
    std::vector<std::string> names;  ///< declared column names
    std::vector<int> follow;         ///< column read after each column last time; -1 unknown
    int prev = -1;                   ///< the column read last

    int Column(std::string_view column) {
        if (prev >= 0) {
            int guess = follow[static_cast<size_t>(prev)];
            if (guess >= 0 && names[static_cast<size_t>(guess)] == column) return prev = guess;
        }
        auto it = columns.find(std::string(column));
        if (it == columns.end()) it = columns.find(Lower(std::string(column)));
        if (it == columns.end()) return -1;
        if (prev >= 0) follow[static_cast<size_t>(prev)] = it->second;
        return prev = it->second;
    }
};

TableSnapshot* g_snapshot = nullptr;      // the table the preload is scanning, if any
const std::string* g_location = nullptr;  // the preload's connection string, while it runs

bool IsPlainName(std::string_view s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

/// The general form of a double, as the game has always shown a number read as text: at most
/// fifteen significant digits, a capital exponent letter ("1E-05").
std::string DoubleText(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", d);
    return buf;
}

}  // namespace

namespace {
const std::vector<std::string> kPreloadTables = {"Tianfu",    "Texiao", "Jineng", "TaskWupin", "Yao2",
                                                 "Zhuangbei", "Menpai", "Ren",    "Shijian",   "Map"};
std::string g_preloadProblem;  // why this run's preload failed; empty while it has not

void ResetPreloadState() {
    g_preloadProblem.clear();
    SQLiteHelper::TablesNeedingRows = kPreloadTables;
}
[[maybe_unused]] const bool g_preloadStateRegistered = (gamestate::RegisterReset(&ResetPreloadState), true);
}  // namespace

std::vector<std::string> SQLiteHelper::TablesNeedingRows = kPreloadTables;

const std::string& SQLiteHelper::PreloadProblem() { return g_preloadProblem; }
const std::vector<std::string>& SQLiteHelper::PreloadTables() { return kPreloadTables; }

std::string SQLiteHelper::WorkingCopyPath() { return (engine::Paths::DataDir() / "Vanto.db").string(); }

void SQLiteHelper::refreshWorkingCopy() {
    auto packaged = engine::Paths::AssetsDir() / "Vanto.db";
    auto bytes = engine::Paths::ReadFile(packaged);
    if (!bytes) {
        engine::Log::Error("database: the packaged copy {} cannot be read; the working copy stays as it was",
                           packaged.string());
        return;
    }
    if (auto problem = engine::Paths::WriteFileAtomic(WorkingCopyPath(), *bytes)) {
        engine::Log::Error("database: the working copy cannot be written ({}); it stays as it was", *problem);
        return;
    }
    LinS::DD().IsSqliteOK = true;
}

SQLiteHelper::SQLiteHelper() {
    if (g_location) {
        // a factory's object during the preload: the run's copy is in place, and the rows it reads
        // are answered from the preload's scan
        _sqlDBLocation = *g_location;
        return;
    }
    if (!LinS::DD().IsSqliteOK) refreshWorkingCopy();
    _sqlDBLocation = "URI=file:" + WorkingCopyPath();
}

SQLiteHelper::~SQLiteHelper() { SQLiteClose(); }

bool SQLiteHelper::ensureOpen() {
    if (dbConnection) return true;
    if (closed || openFailed) return false;
    std::string path = WorkingCopyPath();
    if (sqlite3_open_v2(path.c_str(), &dbConnection, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        engine::Log::Error("database: {} cannot be opened: {}", path,
                           dbConnection ? sqlite3_errmsg(dbConnection) : "out of memory");
        sqlite3_close(dbConnection);
        dbConnection = nullptr;
        openFailed = true;
        return false;
    }
    return true;
}

void SQLiteHelper::SQLiteClose() {
    if (dbCommand) sqlite3_finalize(dbCommand);
    dbCommand = nullptr;
    if (dbConnection) sqlite3_close(dbConnection);
    dbConnection = nullptr;
    closed = true;
}

bool SQLiteHelper::fetch(std::string_view table, std::string_view column, int zid, Value& out) {
    if (TableSnapshot* snap = g_snapshot; snap && snap->name == table) {
        // a name found among the scanned columns is one of the table's own
        int col = snap->Column(column);
        if (col < 0) {
            if (!IsPlainName(column))
                engine::Log::Error("database: refused a read of table '{}' column '{}' (not a plain name)",
                                   table, column);
            return false;  // SQL would fail on the unknown column
        }
        size_t row;
        if (snap->current < snap->keys.size() && snap->keys[snap->current] == zid) {
            row = snap->current;
        } else {
            auto it = snap->rowOfKey.find(zid);
            if (it == snap->rowOfKey.end()) return false;
            row = it->second;
        }
        const Cell& c = snap->cells[row * static_cast<size_t>(snap->width) + static_cast<size_t>(col)];
        out.type = c.type;
        if (c.type == SQLITE_INTEGER)
            out.i = c.i;
        else if (c.type == SQLITE_FLOAT)
            out.d = c.d;
        else if (c.type == SQLITE_TEXT)
            out.s = std::string_view(snap->text).substr(c.at, c.len);
        return true;
    }
    if (!IsPlainName(table) || !IsPlainName(column)) {
        engine::Log::Error("database: refused a read of table '{}' column '{}' (not a plain name)", table,
                           column);
        return false;
    }
    if (!ensureOpen()) return false;
    if (dbCommand) sqlite3_finalize(dbCommand);
    dbCommand = nullptr;
    std::string sql = "SELECT ";
    sql.append(column).append(" FROM ").append(table).append(" WHERE Zid = ?1");
    if (sqlite3_prepare_v2(dbConnection, sql.c_str(), -1, &dbCommand, nullptr) != SQLITE_OK) {
        // a missing column or table reads as absent, as the game expects of a misspelt name
        engine::Log::Info("database: {}: {}", sql, sqlite3_errmsg(dbConnection));
        return false;
    }
    sqlite3_bind_int(dbCommand, 1, zid);
    bool found = false;
    if (sqlite3_step(dbCommand) == SQLITE_ROW) {
        found = true;
        out = Value{};
        out.type = sqlite3_column_type(dbCommand, 0);
        switch (out.type) {
            case SQLITE_INTEGER:
                out.i = sqlite3_column_int64(dbCommand, 0);
                break;
            case SQLITE_FLOAT:
                out.d = sqlite3_column_double(dbCommand, 0);
                break;
            case SQLITE_TEXT: {
                const unsigned char* t = sqlite3_column_text(dbCommand, 0);
                scratch.assign(t ? reinterpret_cast<const char*>(t) : "",
                               static_cast<size_t>(sqlite3_column_bytes(dbCommand, 0)));
                out.s = scratch;
                break;
            }
            default:
                break;
        }
    }
    sqlite3_reset(dbCommand);
    return found;
}

std::string SQLiteHelper::QueryString(std::string_view tableName, std::string_view column, int zid) {
    Value v;
    if (!fetch(tableName, column, zid, v)) return "None";
    switch (v.type) {
        case SQLITE_INTEGER:
            return std::to_string(v.i);
        case SQLITE_FLOAT:
            return DoubleText(v.d);
        case SQLITE_TEXT:
            return v.s.empty() ? "None" : std::string(v.s);
        default:
            return "None";
    }
}

int SQLiteHelper::QueryInt(std::string_view tableName, std::string_view column, int zid) {
    Value v;
    if (!fetch(tableName, column, zid, v) || v.type != SQLITE_INTEGER) return -1;
    if (v.i < std::numeric_limits<int32_t>::min() || v.i > std::numeric_limits<int32_t>::max()) return -1;
    return static_cast<int>(v.i);
}

float SQLiteHelper::QueryFloat(std::string_view tableName, std::string_view column, int zid) {
    Value v;
    if (!fetch(tableName, column, zid, v)) return -1.0f;
    if (v.type == SQLITE_FLOAT) return static_cast<float>(v.d);
    if (v.type == SQLITE_INTEGER) return static_cast<float>(static_cast<double>(v.i));
    return -1.0f;
}

bool SQLiteHelper::QueryBool(std::string_view tableName, std::string_view column, int zid) {
    Value v;
    if (!fetch(tableName, column, zid, v)) return false;
    if (v.type == SQLITE_INTEGER) return v.i != 0;
    engine::Log::Warn("database: {}.{} of row {} is not a flag", tableName, column, zid);
    return false;
}

bool SQLiteHelper::QueryBoolInt(std::string_view tableName, std::string_view column, int zid) {
    Value v;
    if (!fetch(tableName, column, zid, v)) {
        engine::Log::Info("QueryBoolInt - nothing to read...");
        return false;
    }
    return v.type == SQLITE_INTEGER && v.i == 1;
}

// ---------------------------------------------------------------------------------------------
// The preload. Each step scans its table into a snapshot, then builds one record per row in
// stored order with the table's factory.

namespace {

/// Reads a whole table; false (logged) when it cannot be read.
bool ScanTable(sqlite3* db, const std::string& table, TableSnapshot& snap) {
    snap = TableSnapshot{};
    snap.name = table;
    sqlite3_stmt* st = nullptr;
    std::string sql = "select * from " + table;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        engine::Log::Error("database: {}: {}", sql, sqlite3_errmsg(db));
        return false;
    }
    int n = sqlite3_column_count(st);
    snap.width = n;
    snap.follow.assign(static_cast<size_t>(n), -1);
    snap.cells.reserve(static_cast<size_t>(n) * 256);
    for (int c = 0; c < n; ++c) {
        snap.names.emplace_back(sqlite3_column_name(st, c));
        snap.columns.emplace(sqlite3_column_name(st, c), c);
        snap.columns.emplace(Lower(sqlite3_column_name(st, c)), c);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        size_t base = snap.cells.size();
        snap.cells.resize(base + static_cast<size_t>(n));
        for (int c = 0; c < n; ++c) {
            Cell& cell = snap.cells[base + static_cast<size_t>(c)];
            cell.type = sqlite3_column_type(st, c);
            if (cell.type == SQLITE_INTEGER) {
                cell.i = sqlite3_column_int64(st, c);
            } else if (cell.type == SQLITE_FLOAT) {
                cell.d = sqlite3_column_double(st, c);
            } else if (cell.type == SQLITE_TEXT) {
                const unsigned char* t = sqlite3_column_text(st, c);
                cell.len = static_cast<uint32_t>(sqlite3_column_bytes(st, c));
                cell.at = snap.text.size();
                snap.text.append(reinterpret_cast<const char*>(t), cell.len);
            }
        }
        int64_t key = n > 0 && snap.cells[base].type == SQLITE_INTEGER ? snap.cells[base].i
                                                                       : std::numeric_limits<int64_t>::min();
        snap.rowOfKey.emplace(key, snap.keys.size());
        snap.keys.push_back(key);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        engine::Log::Error("database: {} stopped: {}", sql, sqlite3_errmsg(db));
        return false;
    }
    return true;
}

/// Runs `build(id)` for every row of the snapshot in stored order. Keys that are not integers,
/// or do not fit the key width the table is read with, are logged and skipped.
template <typename F>
void ForEachRow(TableSnapshot& snap, bool sixteenBit, F&& build) {
    struct Scope {
        explicit Scope(TableSnapshot* s) { g_snapshot = s; }
        ~Scope() { g_snapshot = nullptr; }
    } scope(&snap);
    int64_t lo = sixteenBit ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int32_t>::min();
    int64_t hi = sixteenBit ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int32_t>::max();
    for (size_t r = 0; r < snap.keys.size(); ++r) {
        int64_t key = snap.keys[r];
        if (key < lo || key > hi) {
            engine::Log::Error("database: table {} row {} has a key that cannot be read; skipped", snap.name,
                               r);
            continue;
        }
        snap.current = r;
        try {
            build(static_cast<int>(key));
        } catch (const std::exception& e) {
            // a broken row costs that row only
            engine::Log::Error("database: table {} row {} cannot be built ({}); skipped", snap.name, key,
                               e.what());
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

#include "data/DRen.h"
#include "data/FJineng.h"
#include "data/FMapDidian.h"
#include "data/FMenpai.h"
#include "data/FMiji.h"
#include "data/FTaskWupin.h"
#include "data/FTexiao.h"
#include "data/FTianfu.h"
#include "data/FYao.h"
#include "data/FZhuangbei.h"
#include "data/Shijian.h"

void SQLiteHelper::QueryReload() {
    LinS& dd = LinS::DD();
    // Whatever the preload cannot read leaves the caches short: it is gathered here, and a
    // preload with any of it fails as a whole (PreloadProblem).
    std::vector<std::string> problems;
    auto fail = [&] {
        g_preloadProblem.clear();
        for (auto& p : problems) g_preloadProblem += (g_preloadProblem.empty() ? "" : "; ") + p;
        engine::Log::Error("database: the preload failed: {}; no world is filed or saved in this run",
                           g_preloadProblem);
    };
    if (!dd.IsSqliteOK) problems.push_back("the working copy cannot be refreshed from the packaged copy");
    if (!ensureOpen()) {
        problems.push_back("the database cannot be opened");
        fail();
        return;
    }
    TableSnapshot snap;
    auto scan = [&](const char* table) {
        if (!ScanTable(dbConnection, table, snap)) {
            problems.push_back(std::string("table ") + table + " cannot be read");
            return false;
        }
        if (snap.keys.empty() &&
            std::find(TablesNeedingRows.begin(), TablesNeedingRows.end(), table) != TablesNeedingRows.end())
            problems.push_back(std::string("table ") + table + " has no rows");
        return true;
    };
    struct LocationScope {
        explicit LocationScope(const std::string* l) { g_location = l; }
        ~LocationScope() { g_location = nullptr; }
    } location(&_sqlDBLocation);

    // 1. talents
    dd.PreTianfuDic.Clear();
    if (scan("Tianfu"))
        ForEachRow(snap, true, [&](int id) { dd.PreTianfuDic.Set(id, FTianfu::GO().SCTianfu(id)); });

    // 2. effect templates (the skills read them)
    dd.PreTexiaoDic.Clear();
    if (scan("Texiao"))
        ForEachRow(snap, true, [&](int id) { dd.PreTexiaoDic.Set(id, FTexiao::GO().PreSCTexiao(id)); });

    // 3. skills at level 1, and the lists derived from them. A second preload in the same run
    // starts the derived lists afresh instead of appending to them twice.
    dd.PreJinengDic.Clear();
    dd.PreYuanbaoMijiList.clear();
    dd.PreYuanbaoGaoMijiList.clear();
    dd.PreMCJinengL.Clear();
    for (auto& [q, ids] : dd.PreMijiPinzhiDic) ids.clear();
    if (scan("Jineng")) {
        ForEachRow(snap, true, [&](int id) {
            auto jn = FJineng::GO().SCDJineng(id, 1);
            dd.PreJinengDic.Set(id, jn);
            int q = I(jn->Pinzhi);
            if (jn->Menpai == ZEMenpai::None) {
                if (q <= I(ZEPinzhi::Cyan))
                    dd.PreYuanbaoMijiList.push_back(id);
                else if (q <= I(ZEPinzhi::Purple))
                    dd.PreYuanbaoGaoMijiList.push_back(id);
            }
            if (jn->Michuan > 0) dd.PreMCJinengL.Set(id, jn->Michuan);
            if (auto* list = dd.PreMijiPinzhiDic.Find(jn->Pinzhi))
                list->push_back(id);
            else
                engine::Log::Error("database: skill {} has no quality; it is in no manual list", id);
        });
    }

    // 4. one manual per skill, wrapping the cached skill record itself
    dd.PreMijiDic.Clear();
    for (auto& [id, jn] : dd.PreJinengDic) dd.PreMijiDic.Set(id, FMiji::GO().SCMiji(jn));

    // 5-7. task items, medicines, weapons at White
    dd.PreTaskWupinDic.Clear();
    if (scan("TaskWupin"))
        ForEachRow(snap, true, [&](int id) { dd.PreTaskWupinDic.Set(id, FTaskWupin::GO().SCTaskWupin(id)); });
    dd.PreYaoDic.Clear();
    if (scan("Yao2")) ForEachRow(snap, true, [&](int id) { dd.PreYaoDic.Set(id, FYao::GO().SCYao2(id)); });
    dd.PreZhuangbeiDic.Clear();
    if (scan("Zhuangbei"))
        ForEachRow(snap, true, [&](int id) {
            dd.PreZhuangbeiDic.Set(id, FZhuangbei::GO().SCPreZhuangbei(id, I(ZEPinzhi::White)));
        });

    // 8. sects and their alignment lists
    dd.PreMenpaiDic.Clear();
    dd.MPZhongL.clear();
    dd.MPZhengL.clear();
    dd.MPXieL.clear();
    if (scan("Menpai")) {
        ForEachRow(snap, true, [&](int id) {
            auto mp = FMenpai::GO().SCMenpai(id);
            dd.PreMenpaiDic.Set(id, mp);
            switch (mp->ZhengxieType) {
                case ZEZXType::Zhong:
                    dd.MPZhongL.push_back(mp->ZEMenpai);
                    break;
                case ZEZXType::Zheng:
                    dd.MPZhengL.push_back(mp->ZEMenpai);
                    break;
                case ZEZXType::Xie:
                    dd.MPXieL.push_back(mp->ZEMenpai);
                    break;
            }
        });
    }

    // 9. fixed persons
    dd.PreRenDic.Clear();
    dd.PreMCRenL.Clear();
    if (!RenBuilder) {
        engine::Log::Info("database: no person factory installed; the fixed persons stay unfiled");
    } else if (scan("Ren")) {
        ForEachRow(snap, true, [&](int id) {
            auto ren = RenBuilder(id);
            dd.PreRenDic.Set(id, ren);
            if (ren->Michuan > 0) dd.PreMCRenL.Set(id, ren->Michuan);
        });
    }

    // 10. events: main-plot rows up to 11200 go into no cache; monthly events end sorted by month
    dd.PreShijianDic.Clear();
    dd.PreZhuShijianDic.Clear();
    dd.PreYibanShijianDic.Clear();
    if (!ShijianBuilder) {
        engine::Log::Info("database: no event factory installed; the event caches stay empty");
    } else if (scan("Shijian")) {
        ForEachRow(snap, false, [&](int id) {
            auto sj = ShijianBuilder(id);
            if (!sj) return;
            if (sj->JQType == ZEJQType::Zhu && sj->Zid <= 11200) return;
            dd.PreShijianDic.Set(id, sj);
            if (sj->JQType == ZEJQType::Zhu && sj->TimeI >= 0) dd.PreZhuShijianDic.Set(id, sj);
            if (sj->JQType == ZEJQType::Yiban) dd.PreYibanShijianDic.Set(id, sj);
        });
        std::vector<std::pair<int, Sp<Shijian>>> yiban;
        for (auto& [id, sj] : dd.PreYibanShijianDic) yiban.emplace_back(id, sj);
        std::stable_sort(yiban.begin(), yiban.end(),
                         [](const auto& a, const auto& b) { return a.second->TimeI < b.second->TimeI; });
        engine::Dic<int, Sp<Shijian>> sorted;
        for (auto& [id, sj] : yiban) sorted.Set(id, sj);
        dd.PreYibanShijianDic = std::move(sorted);
    }

    // 11. travel places
    dd.PreMapDidianDic.Clear();
    if (scan("Map"))
        ForEachRow(snap, false, [&](int id) { dd.PreMapDidianDic.Set(id, FMapDidian::GO().SCDidian(id)); });

    // 12. sect-less skills by kind
    FenleiJHSKill();
    if (!problems.empty()) {
        fail();
        return;
    }
    g_preloadProblem.clear();
    engine::Log::Info("SQLITE数据载入完成。");
}

void SQLiteHelper::FenleiJHSKill() {
    LinS& dd = LinS::DD();
    if (dd.PreJinengDic.Empty()) return;
    dd.JHJinengDic.Clear();
    for (ZEJNType k : {ZEJNType::Dao, ZEJNType::Jian, ZEJNType::Neigong, ZEJNType::Qi, ZEJNType::Qinggong,
                       ZEJNType::Quan, ZEJNType::Zhaojia, ZEJNType::Qishi})
        dd.JHJinengDic.Set(k, {});
    for (const auto& [id, jn] : dd.PreJinengDic) {
        if (!jn || jn->Menpai != ZEMenpai::None) continue;
        if (auto* list = dd.JHJinengDic.Find(jn->Type))
            list->push_back(jn->Zid);
        else
            engine::Log::Error("database: sect-less skill {} has no kind; it is in no kind list", id);
    }
}

void LogNotAMemberName(std::string_view table, int zid, const char* column, const std::string& text) {
    engine::Log::Error("database: {} row {} column {} holds '{}', not a member name", table, zid, column,
                       text);
}
