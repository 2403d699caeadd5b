// The database build: statements run in file order, and a bad one names its file and line.
#include "dbbuild/SqlScript.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "support/FixtureDb.h"

namespace {

// Runs SQL scripts against real SQLite and checks both the error text and the resulting data.
// Error positions are checked on one in-memory connection, while whole builds go from a temporary
// folder to a database file. That file, like the fixture database, is then counted through a
// separate read-only connection.
void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// The result stays -1 unless the query yields a row, so a missing table gives -1 and an empty one
// 0.
int CountRows(const std::filesystem::path& file, const char* table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int(stmt, 0);
    // Finalizing comes first because sqlite3_close refuses to close while a statement is open; a
    // null statement after a failed prepare is harmless here.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

TEST(SqlScript, ReportsTheLineOfTheBadStatement) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    struct Case {
        std::string sql;
        std::string expected;
    } cases[] = {
        // a syntax error points at the offending token's line
        {"CREATE TABLE T (Zid INTEGER PRIMARY KEY, Name TEXT);\n-- note\nINSERT INTO T VALUES (1, 'a');\n"
         "INSERT INTO T\n  VALUES (2 'b');\n",
         "f.sql:5: near \"'b'\": syntax error"},
        // a failed step points at the statement's first line, past comments and blanks
        {"\n\n/* block */ -- line\nINSERT INTO T VALUES (1, 'again');",
         "f.sql:4: UNIQUE constraint failed: T.Zid"},
        {"INSERT INTO Missing VALUES (1);", "f.sql:1: no such table: Missing"},
    };
    // The cases share one connection, so order matters: row 1 inserted by the first script, before
    // its syntax error, is what the second collides with.
    for (const auto& c : cases) {
        auto problem = dbbuild::RunSql(db, c.sql, "f.sql");
        ASSERT_TRUE(problem.has_value()) << c.sql;
        EXPECT_EQ(*problem, c.expected);
    }
    EXPECT_FALSE(dbbuild::RunSql(db, "  -- only a comment\n;;", "f.sql").has_value());
    sqlite3_close(db);
}

TEST(SqlScript, BuildsSchemaThenNumberedFilesInNameOrder) {
    testsupport::TempDir dir;
    WriteText(dir.path() / "schema.sql", "CREATE TABLE T (Zid INTEGER PRIMARY KEY, Name TEXT);");
    // Run before the insert, this update would match no row and still succeed, so the order is
    // checked on the source list, not on the row count.
    WriteText(dir.path() / "20_b.sql", "UPDATE T SET Name = 'second' WHERE Zid = 1;");
    WriteText(dir.path() / "10_a.sql", "INSERT INTO T VALUES (1, 'first');");
    // Neither the schema nor numbered, and not valid SQL, so running it would fail the build.
    WriteText(dir.path() / "notes.sql", "this is not run");
    auto sources = dbbuild::DatabaseSources(dir.path());
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0].filename(), "schema.sql");
    EXPECT_EQ(sources[1].filename(), "10_a.sql");
    EXPECT_EQ(sources[2].filename(), "20_b.sql");

    auto out = dir.path() / "Vanto.db";
    ASSERT_FALSE(dbbuild::BuildDatabase(out, sources).has_value());
    EXPECT_EQ(CountRows(out, "T"), 1);

    // A broken file fails the build and leaves no database, not even the old one.
    WriteText(dir.path() / "30_c.sql", "INSERT INTO T VALUES (2, 'x');\nINSERT INTO T VALUES (2, 'y');\n");
    // The folder is listed again to pick up 30_c.sql, whose first line inserts key 2 and whose
    // second repeats it.
    auto problem = dbbuild::BuildDatabase(out, dbbuild::DatabaseSources(dir.path()));
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, (dir.path() / "30_c.sql").string() + ":2: UNIQUE constraint failed: T.Zid");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(out.string() + ".partial"));
}

TEST(FixtureDb, MakesTheRealTablesWithTheGivenRows) {
    testsupport::FixtureDb db("INSERT INTO Tianfu (Zid, Name, Pinzhi, Fang) VALUES (1, '铁骨', 'Green', 5);");
    EXPECT_EQ(db.path(), db.folder() / "Vanto.db");
    EXPECT_EQ(CountRows(db.path(), "Tianfu"), 1);
    // Zero rather than -1 shows that the table exists without rows.
    EXPECT_EQ(CountRows(db.path(), "Shijian"), 0);
    EXPECT_TRUE(db.Exec("INSERT INTO Ren (Zid, Name) VALUES (7, '路人');"));
    // The count uses its own connection, so the row must be committed once Exec returns.
    EXPECT_EQ(CountRows(db.path(), "Ren"), 1);
}

}  // namespace
