# The database tests read the built Vanto.db (the tests are built after it, see assets/db) and
# make fixture databases from schema.sql with the build tool's SQL runner.
target_link_libraries(tests PRIVATE vanto_sqlscript)
