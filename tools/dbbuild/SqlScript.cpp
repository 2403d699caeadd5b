/*
 * Builds a SQLite database from SQL scripts, in a partial file that takes the target's name only
 * after every script has succeeded. RunSql hands a text to SQLite statement by statement, and the
 * callers above it pass its result on: an empty optional means success, a filled one holds the
 * message. The scripts run in the order they are given, inside one transaction, and the first
 * problem ends the build. The previous target is deleted at the start, so a failed build leaves
 * none.
 */
#include "SqlScript.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace dbbuild {

namespace {

// Skips blanks and comments so that a statement's line is the line of its first keyword.
const char* SkipBlanks(const char* p, const char* end) {
    while (p < end) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            ++p;
        } else if (p + 1 < end && p[0] == '-' && p[1] == '-') {
            while (p < end && *p != '\n') ++p;
        } else if (p + 1 < end && p[0] == '/' && p[1] == '*') {
            constexpr std::string_view kClose = "*/";
            const char* close = std::search(p + 2, end, kClose.begin(), kClose.end());
            // A block comment that is never closed counts as blank up to the end of the text.
            p = close == end ? end : close + 2;
        } else {
            break;
        }
    }
    return p;
}

int LineAt(const char* begin, const char* at) { return 1 + static_cast<int>(std::count(begin, at, '\n')); }

std::string Where(const std::string& source, int line, const std::string& message) {
    return source + ":" + std::to_string(line) + ": " + message;
}

}  // namespace

std::optional<std::string> RunSql(sqlite3* db, const std::string& sql, const std::string& source) {
    const char* const begin = sql.data();
    const char* const end = begin + sql.size();
    const char* p = begin;
    while (true) {
        p = SkipBlanks(p, end);
        if (p >= end) return std::nullopt;
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db, p, static_cast<int>(end - p), &stmt, &tail);
        if (rc != SQLITE_OK) {
            int offset = sqlite3_error_offset(db);
            const char* at = offset >= 0 && offset < end - p ? p + offset : p;
            return Where(source, LineAt(begin, at), sqlite3_errmsg(db));
        }
        if (stmt == nullptr) {  // only a stray semicolon or comment was left
            p = tail;
            continue;
        }
        // Rows are discarded, but stepping must go on until the statement is done for all of its
        // effects to happen.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            // The text belongs to the connection and later calls may overwrite it, so it is copied
            // before the statement is finalized.
            std::string message = sqlite3_errmsg(db);
            sqlite3_finalize(stmt);
            return Where(source, LineAt(begin, p), message);
        }
        sqlite3_finalize(stmt);
        p = tail;
    }
}

std::optional<std::string> RunSqlFile(sqlite3* db, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    return RunSql(db, text.str(), file.string());
}

std::vector<std::filesystem::path> DatabaseSources(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> content;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened yields no entries instead of
    // throwing, and only schema.sql is returned.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.empty() && name[0] >= '0' && name[0] <= '9' &&
            entry.path().extension() == ".sql")
            content.push_back(entry.path());
    }
    // Directory order is unspecified, so names are compared as text: 10.sql comes before 2.sql,
    // while 02.sql comes before 10.sql.
    std::sort(content.begin(), content.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    content.insert(content.begin(), folder / "schema.sql");
    return content;
}

std::optional<std::string> BuildDatabase(const std::filesystem::path& out,
                                         const std::vector<std::filesystem::path>& sources) {
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    std::filesystem::remove(out, ec);
    // The partial file lies beside the target, so the final rename stays within one folder.
    const std::filesystem::path partial = out.string() + ".partial";
    std::filesystem::remove(partial, ec);

    sqlite3* db = nullptr;
    if (sqlite3_open(partial.string().c_str(), &db) != SQLITE_OK) {
        std::string message = partial.string() + ": " + (db ? sqlite3_errmsg(db) : "cannot be opened");
        // A failed open usually still returns a handle, which has to be closed; closing a null one
        // does nothing.
        sqlite3_close(db);
        return message;
    }
    std::optional<std::string> problem = RunSql(db, "BEGIN;", "dbbuild");
    for (const auto& file : sources) {
        if (problem) break;
        problem = RunSqlFile(db, file);
    }
    if (!problem) problem = RunSql(db, "COMMIT;", "dbbuild");
    // Closing rolls back a transaction that was not committed, and it comes before the file is
    // removed or renamed, which Windows may refuse while it is open.
    sqlite3_close(db);
    if (problem) {
        std::filesystem::remove(partial, ec);
        return problem;
    }
    std::filesystem::rename(partial, out, ec);
    if (ec) return out.string() + ": " + ec.message();
    return std::nullopt;
}

}  // namespace dbbuild
