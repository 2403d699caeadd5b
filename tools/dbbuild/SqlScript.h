#pragma once
// Runs SQL text statement by statement on an open SQLite connection, so that a bad statement
// is reported with its file and line. Shared by the database build tool and the test fixtures.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dbbuild {

/// Executes every statement of `sql`. On the first failure stops and returns
/// "<source>:<line>: <sqlite message>", where line is the line of the offending token when
/// SQLite names one, else the line on which the statement starts. Returns nullopt on success.
std::optional<std::string> RunSql(sqlite3* db, const std::string& sql, const std::string& source);

/// Reads `file` and runs it; a file that cannot be read is a failure too.
std::optional<std::string> RunSqlFile(sqlite3* db, const std::filesystem::path& file);

/// The SQL sources of the database folder in build order: schema.sql first, then every file
/// whose name starts with a digit and ends in ".sql", in name order.
std::vector<std::filesystem::path> DatabaseSources(const std::filesystem::path& folder);

/// Builds a fresh database file from `sources` in one transaction. The file is written beside
/// `out` and renamed over it only when every statement succeeded, so a failed build never
/// leaves a half-filled database behind (an old one is removed, so nothing stale is used).
std::optional<std::string> BuildDatabase(const std::filesystem::path& out,
                                         const std::vector<std::filesystem::path>& sources);

}  // namespace dbbuild
