/*
 * Builds throwaway SQLite files for tests, either from the schema plus given rows or as a copy of
 * the built database, and reports problems as test failures instead of throwing them.
 */
#include "support/FixtureDb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "dbbuild/SqlScript.h"

namespace testsupport {

std::filesystem::path FixtureDb::SourceFolder() {
    return std::filesystem::path(VANTO_SOURCE_DIR) / "assets" / "db";
}

std::filesystem::path FixtureDb::BuiltDatabase() {
    return std::filesystem::path(VANTO_BINARY_DIR) / "assets" / "Vanto.db";
}

// path_ is derived from dir_, so dir_ must stay declared first in the class. The schema runs
// before the rows because they need its tables.
FixtureDb::FixtureDb(const std::string& rowsSql)
    : dir_(std::make_unique<TempDir>()), path_(dir_->path() / "Vanto.db") {
    sqlite3* db = nullptr;
    if (sqlite3_open(path_.string().c_str(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "fixture database " << path_ << " cannot be opened";
        sqlite3_close(db);
        return;
    }
    if (auto problem = dbbuild::RunSqlFile(db, SourceFolder() / "schema.sql")) ADD_FAILURE() << *problem;
    if (auto problem = dbbuild::RunSql(db, rowsSql, "fixture rows")) ADD_FAILURE() << *problem;
    sqlite3_close(db);
}

// Creates the folder but no file, because copy_file in CopyOfBuilt fails if the target already
// exists.
FixtureDb::FixtureDb(Empty) : dir_(std::make_unique<TempDir>()), path_(dir_->path() / "Vanto.db") {}

std::unique_ptr<FixtureDb> FixtureDb::CopyOfBuilt(const std::string& changesSql) {
    std::unique_ptr<FixtureDb> db(new FixtureDb(Empty{}));
    std::error_code ec;
    std::filesystem::copy_file(BuiltDatabase(), db->path_, ec);
    if (ec) {
        ADD_FAILURE() << "the built database " << BuiltDatabase() << " cannot be copied: " << ec.message();
        // The result is not null even after a failed copy, but no usable database is behind it.
        return db;
    }
    if (!changesSql.empty()) db->Exec(changesSql);
    return db;
}

// Opens its own connection for each call and closes it on failure as well.
bool FixtureDb::Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path_.string().c_str(), &db) == SQLITE_OK;
    if (!ok) {
        ADD_FAILURE() << "fixture database " << path_ << " cannot be opened";
    } else if (auto problem = dbbuild::RunSql(db, sql, "fixture rows")) {
        ADD_FAILURE() << *problem;
        ok = false;
    }
    sqlite3_close(db);
    return ok;
}

}  // namespace testsupport
