# The world clock run headless over the starter world: ten years of days, with every save read
# back and no error line logged. Under the sanitizers every allocation costs many times more, so
# that build runs one year of the same road instead.
if(TARGET vanto)
  if(VANTO_SANITIZE)
    set(world_run one_year)
  else()
    set(world_run ten_years)
  endif()
  add_test(NAME world.headless.${world_run}
           COMMAND vanto --headless --seed 5 --data-dir ${CMAKE_BINARY_DIR}/tests/world-out/${world_run}
                   --script ${CMAKE_CURRENT_LIST_DIR}/scripts/world_${world_run}.vscript)
  set_tests_properties(world.headless.${world_run} PROPERTIES PASS_REGULAR_EXPRESSION "script done" TIMEOUT 900)
endif()
