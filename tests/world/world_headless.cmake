# The world clock run headless over the starter world: ten years of days, with every save read
# back and no error line logged.
if(TARGET vanto)
  add_test(NAME world.headless.ten_years
           COMMAND vanto --headless --seed 5 --data-dir ${CMAKE_BINARY_DIR}/tests/world-out/ten_years
                   --script ${CMAKE_CURRENT_LIST_DIR}/scripts/world_ten_years.vscript)
  set_tests_properties(world.headless.ten_years PROPERTIES PASS_REGULAR_EXPRESSION "script done" TIMEOUT 600)
endif()
