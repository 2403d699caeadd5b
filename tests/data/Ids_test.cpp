// The named ids of data/Ids.h against the database: every constant names a row of its table,
// and the row's Name is the Chinese name its gloss gives, so a wrong number (or a renumbered
// row) shows here and not as a rule quietly reading the wrong row.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>

#include "data/SQLiteHelper.h"
#include "engine/Paths.h"
#include "support/FixtureDb.h"
#include "support/GameTest.h"

namespace {

struct Named {
    std::string ns, name, gloss;
    int value;
};

/// Every `inline constexpr int Name = value; ///< gloss` of the header, with its namespace.
std::vector<Named> ReadIds() {
    std::ifstream in(std::string(VANTO_SOURCE_DIR) + "/game/data/Ids.h");
    std::vector<Named> out;
    std::string line, ns;
    const std::regex open(R"(^namespace (\w+) \{)");
    const std::regex constant(R"(inline constexpr int (\w+) = (\d+);\s*///< (.*)$)");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, open)) ns = m[1];
        if (std::regex_search(line, m, constant)) out.push_back({ns, m[1], m[3], std::stoi(m[2])});
    }
    return out;
}

/// The Chinese name a gloss begins with: up to the first comma, colon, space or bracket.
std::string GlossName(const std::string& gloss) {
    size_t end = gloss.size();
    for (const char* stop : {",", ":", " ", "("}) end = std::min(end, gloss.find(stop));
    return gloss.substr(0, end);
}

class Ids : public testsupport::GameTest {};

TEST_F(Ids, EveryNamedIdIsTheRowItsGlossNames) {
    engine::Paths::SetAssetsDir(testsupport::FixtureDb::BuiltDatabase().parent_path());
    SQLiteHelper db;
    // namespace: the table, and how a constant's value becomes the row id
    const std::map<std::string, std::pair<std::string, int>> tables = {
        {"ShijianId", {"Shijian", 0}}, {"NewbieStep", {"Shijian", 90100}},
        {"RenId", {"Ren", 0}},         {"JinengId", {"Jineng", 0}},
        {"YaoId", {"Yao2", 0}},        {"ZhuangbeiId", {"Zhuangbei", 0}},
    };
    std::vector<Named> ids = ReadIds();
    ASSERT_GT(ids.size(), 150u) << "the header was not read";
    std::map<std::string, std::map<int, std::string>> seen;  // no number named twice in a table
    for (const Named& n : ids) {
        std::string what = n.ns + "::" + n.name;
        auto t = tables.find(n.ns);
        ASSERT_NE(t, tables.end()) << what << ": a namespace without a table";
        auto [dup, fresh] = seen[n.ns].emplace(n.value, n.name);
        EXPECT_TRUE(fresh) << what << " and " << dup->second << " are the same row";
        if (n.gloss.find("no row") != std::string::npos || n.gloss.find("the player's own") == 0) continue;
        int row = t->second.second + n.value;
        std::string name = db.QueryString(t->second.first, "Name", row);
        EXPECT_EQ(name, GlossName(n.gloss))
            << what << " = " << row << ": the row is " << name << ", the gloss says " << GlossName(n.gloss);
    }
}

}  // namespace
