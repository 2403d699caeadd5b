# The world clock run headless over a new world of a seeded role: ten years of days, with every save read
# back and no error line logged, and the world's yearly summary compared with the reference in
# reference/ (world_summary.check says how to rewrite it on purpose). Under the sanitizers every
# allocation costs many times more, so that build runs one year of the same road and compares
# its first line. The slowest test of the suite: `ctest -LE slow` leaves it out.
if(TARGET vanto)
  if(VANTO_SANITIZE)
    set(world_run one_year)
  else()
    set(world_run ten_years)
  endif()
  set(world_reference ${CMAKE_CURRENT_LIST_DIR}/reference/world_summary_seed5.txt)
  add_test(NAME world.headless.${world_run}
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto>
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/world_${world_run}.vscript
                   -DDATA=${CMAKE_BINARY_DIR}/tests/world-out/${world_run} -DREFERENCE=${world_reference} -P
                   ${CMAKE_CURRENT_LIST_DIR}/world_summary.check)
  set_tests_properties(world.headless.${world_run} PROPERTIES TIMEOUT 900 LABELS slow)
  add_custom_target(world_summary_reference
                    COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto>
                            -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/world_ten_years.vscript
                            -DDATA=${CMAKE_BINARY_DIR}/tests/world-out/reference -DREFERENCE=${world_reference}
                            -DUPDATE=ON -P ${CMAKE_CURRENT_LIST_DIR}/world_summary.check
                    DEPENDS vanto USES_TERMINAL
                    COMMENT "Rewriting the world's yearly summary reference (ten years, seed 5)")

  # The runner advancing days is killed at random moments; after each kill every save file left
  # loads and every backup mark names a backup that is there. The sanitizer build runs slower:
  # fewer kills, at later moments.
  if(VANTO_SANITIZE)
    set(crash_kills 16)
    set(crash_slower 4)
  else()
    set(crash_kills 50)
    set(crash_slower 1)
  endif()
  add_test(NAME world.headless.crash_safety
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/crash_safety.sh $<TARGET_FILE:vanto>
                   ${CMAKE_BINARY_DIR}/tests/world-out/crash_safety ${crash_kills} ${crash_slower})
  set_tests_properties(world.headless.crash_safety PROPERTIES PASS_REGULAR_EXPRESSION
                       "every kill left sound files" TIMEOUT 900 LABELS slow)
endif()
