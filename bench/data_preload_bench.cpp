// The start-up preload of the starter database beside a plain "SELECT *" scan of the same ten
// tables in the same run (the preload's budget is 2x the scan: the "ratio" counter, the median of
// the iterations' ratios), and the building of every record of every table through its factory,
// each with a database access object of its own, in records per second. The preload reads over a
// connection without SQLite's locking (each helper is used by one thread); "ratio_unlocked" sets
// it beside the same scan over such a connection, the work the preload adds to reading the rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "BenchData.h"
#include "data/FJineng.h"
#include "data/FMapDidian.h"
#include "data/FMenpai.h"
#include "data/FTaskWupin.h"
#include "data/FTexiao.h"
#include "data/FTianfu.h"
#include "data/FYao.h"
#include "data/FZhuangbei.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "persons/FRen.h"
#include "world/FShijian.h"

namespace {

const char* const kTables[] = {"Tianfu",    "Texiao", "Jineng", "TaskWupin", "Yao2",
                               "Zhuangbei", "Menpai", "Ren",    "Shijian",   "Map"};

/// A data folder of its own and the built starter database as the packaged copy.
struct BenchWorld : benchsupport::BenchData {
    BenchWorld() : BenchData("vanto-bench-data", engine::Log::Level::Warn) {
        ResetGameState();
        FShijian::Install();  // the whole preload, events included
        SQLiteHelper first;   // the run's copy of the packaged database, outside the timings
    }
};

/// Every value of every row of the ten tables, read as the preload's scan reads them; `flags`
/// are the connection's open flags.
int64_t PlainScan(int flags = SQLITE_OPEN_READONLY) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(SQLiteHelper::WorkingCopyPath().c_str(), &db, flags, nullptr);
    int64_t cells = 0;
    for (const char* t : kTables) {
        // the preload reads the events only once the event factory is installed
        if (std::string(t) == "Shijian" && !SQLiteHelper::ShijianBuilder) continue;
        sqlite3_stmt* st = nullptr;
        std::string sql = std::string("SELECT * FROM ") + t;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
        int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
                        break;
                    case SQLITE_FLOAT:
                        benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                        break;
                    case SQLITE_TEXT: {
                        std::string s(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                      static_cast<size_t>(sqlite3_column_bytes(st, c)));
                        benchmark::DoNotOptimize(s);
                        break;
                    }
                    default:
                        break;
                }
                ++cells;
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return cells;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

/// The records of the caches the preload fills, taken out of them. The game preloads once, at
/// start, into empty caches; a timed preload starts from empty caches too, and the records of the
/// one before go when this is dropped, outside the timings.
struct FilledCaches {
    LinS old;
    FilledCaches() {
        LinS& dd = LinS::DD();
        std::swap(old.PreTianfuDic, dd.PreTianfuDic);
        std::swap(old.PreTexiaoDic, dd.PreTexiaoDic);
        std::swap(old.PreJinengDic, dd.PreJinengDic);
        std::swap(old.PreTaskWupinDic, dd.PreTaskWupinDic);
        std::swap(old.PreYaoDic, dd.PreYaoDic);
        std::swap(old.PreZhuangbeiDic, dd.PreZhuangbeiDic);
        std::swap(old.PreMenpaiDic, dd.PreMenpaiDic);
        std::swap(old.PreRenDic, dd.PreRenDic);
        std::swap(old.PreShijianDic, dd.PreShijianDic);
        std::swap(old.PreZhuShijianDic, dd.PreZhuShijianDic);
        std::swap(old.PreYibanShijianDic, dd.PreYibanShijianDic);
        std::swap(old.PreMapDidianDic, dd.PreMapDidianDic);
        std::swap(old.PreMijiDic, dd.PreMijiDic);
    }
};

void BM_PreloadVsPlainScan(benchmark::State& state) {
    BenchWorld world;
    std::vector<double> preload, scan, unlocked;
    for (auto _ : state) {
        auto before = std::make_unique<FilledCaches>();
        auto t0 = std::chrono::steady_clock::now();
        SQLiteHelper h;
        h.QueryReload();
        h.SQLiteClose();
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainScan());
        auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainScan(SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX));
        auto t3 = std::chrono::steady_clock::now();
        before.reset();
        preload.push_back(Seconds(t1 - t0));
        scan.push_back(Seconds(t2 - t1));
        unlocked.push_back(Seconds(t3 - t2));
    }
    std::vector<double> ratio, ratioUnlocked;
    for (size_t i = 0; i < preload.size(); ++i) {
        ratio.push_back(scan[i] > 0 ? preload[i] / scan[i] : 0);
        ratioUnlocked.push_back(unlocked[i] > 0 ? preload[i] / unlocked[i] : 0);
    }
    state.counters["preload_ms"] = Median(preload) * 1000;
    state.counters["scan_ms"] = Median(scan) * 1000;
    state.counters["ratio"] = Median(ratio);
    state.counters["unlocked_scan_ms"] = Median(unlocked) * 1000;
    state.counters["ratio_unlocked"] = Median(ratioUnlocked);
}
BENCHMARK(BM_PreloadVsPlainScan)->Unit(benchmark::kMillisecond);

void BM_PlainScan(benchmark::State& state) {
    BenchWorld world;
    for (auto _ : state) benchmark::DoNotOptimize(PlainScan());
}
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMillisecond);

/// The ids of a table in stored order.
std::vector<int> Ids(const char* table) {
    std::vector<int> ids;
    sqlite3* db = nullptr;
    sqlite3_open_v2(SQLiteHelper::WorkingCopyPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string sql = std::string("SELECT Zid FROM ") + table;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ids;
}

void BM_FactoryBuildEveryRecord(benchmark::State& state) {
    BenchWorld world;
    {
        // the talent, effect, medicine and weapon caches that later factories read
        SQLiteHelper h;
        h.QueryReload();
    }
    struct Table {
        const char* name;
        void (*build)(int);
    } tables[] = {
        {"Tianfu", [](int id) { benchmark::DoNotOptimize(FTianfu::GO().SCTianfu(id)); }},
        {"Texiao", [](int id) { benchmark::DoNotOptimize(FTexiao::GO().PreSCTexiao(id)); }},
        {"Jineng", [](int id) { benchmark::DoNotOptimize(FJineng::GO().SCDJineng(id, 1)); }},
        {"TaskWupin", [](int id) { benchmark::DoNotOptimize(FTaskWupin::GO().SCTaskWupin(id)); }},
        {"Yao2", [](int id) { benchmark::DoNotOptimize(FYao::GO().SCYao2(id)); }},
        {"Zhuangbei", [](int id) { benchmark::DoNotOptimize(FZhuangbei::GO().SCPreZhuangbei(id, 0)); }},
        {"Menpai", [](int id) { benchmark::DoNotOptimize(FMenpai::GO().SCMenpai(id)); }},
        {"Ren", [](int id) { benchmark::DoNotOptimize(FRen::GO().SCGuding(id)); }},
        {"Shijian", [](int id) { benchmark::DoNotOptimize(FShijian::GO().SCShijian(id)); }},
        {"Map", [](int id) { benchmark::DoNotOptimize(FMapDidian::GO().SCDidian(id)); }},
    };
    std::vector<std::pair<void (*)(int), std::vector<int>>> work;
    for (auto& t : tables) work.emplace_back(t.build, Ids(t.name));
    int64_t records = 0;
    for (auto _ : state)
        for (auto& [build, ids] : work)
            for (int id : ids) {
                build(id);
                ++records;
            }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FactoryBuildEveryRecord)->Unit(benchmark::kMillisecond);

}  // namespace
