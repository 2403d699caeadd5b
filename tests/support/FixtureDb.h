#pragma once
// A small game database for one test, made from the real assets/db/schema.sql plus a few rows
// of SQL given by the test, in a temporary folder that is removed with the object.
//
//     testsupport::FixtureDb db(R"(
//         INSERT INTO Tianfu (Zid, Name, Pinzhi, Fang, Baoji) VALUES (1, '铁骨', 'Green', 5, 3);
//         INSERT INTO Ren (Zid, Name, Tianfu) VALUES (7, '路人', '1');
//     )");
//     engine::Paths::SetAssetsDir(db.folder());   // the packaged copy the game opens
//     // ... or open db.path() directly.
//
// The file is named "Vanto.db", so pointing the assets folder at folder() makes the game's
// database access use it. A bad statement fails the test with its line (ADD_FAILURE) and
// leaves the rows before it in place. Schema defaults: Tianfu and Jineng numbers and weapon
// and medicine stats default to 0, Menpai posts to -1; everything else omitted is NULL. Nothing
// is NOT NULL, so a test can store NULL or a wrong storage class to exercise absent values.
#include <filesystem>
#include <memory>
#include <string>

#include "support/EngineFixture.h"

namespace testsupport {

class FixtureDb {
  public:
    /// Creates the tables of schema.sql, then runs `rowsSql`.
    explicit FixtureDb(const std::string& rowsSql = "");
    FixtureDb(const FixtureDb&) = delete;
    FixtureDb& operator=(const FixtureDb&) = delete;

    /// Runs more SQL on the file (further rows, updates, deletes). Returns false, after
    /// ADD_FAILURE with the message, when a statement fails.
    bool Exec(const std::string& sql);

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& folder() const { return dir_->path(); }

    /// A copy of the database the build made (the whole starter world), changed by `changesSql`:
    /// for tests that need the real content, or one broken row in it.
    static std::unique_ptr<FixtureDb> CopyOfBuilt(const std::string& changesSql = "");

    /// The source folder of the game database (schema.sql and the content files).
    static std::filesystem::path SourceFolder();
    /// The database the build made from the content files (build/assets/Vanto.db).
    static std::filesystem::path BuiltDatabase();

  private:
    struct Empty {};
    explicit FixtureDb(Empty);
    std::unique_ptr<TempDir> dir_;
    std::filesystem::path path_;
};

}  // namespace testsupport
