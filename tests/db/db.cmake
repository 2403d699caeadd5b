# The database tests read the built Vanto.db and make fixture databases from schema.sql.
target_link_libraries(tests PRIVATE vanto_sqlscript)
add_dependencies(tests vanto_db)
