// dbbuild: turns the SQL sources of the game database into the packaged Vanto.db.
// Usage: dbbuild <output.db> <folder with schema.sql and NN_name.sql files>
#include <cstdio>

#include "SqlScript.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dbbuild <output.db> <sql folder>\n");
        return 2;
    }
    auto sources = dbbuild::DatabaseSources(argv[2]);
    if (auto problem = dbbuild::BuildDatabase(argv[1], sources)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
    std::printf("dbbuild: %s from %zu files\n", argv[1], sources.size());
    return 0;
}
