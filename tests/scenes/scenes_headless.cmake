# Scene changes run headless over a new world of a seeded role (the real program, its own data folder).
if(TARGET vanto)
  add_test(NAME scenes.headless.scene_change
           COMMAND vanto --headless --seed 5 --data-dir ${CMAKE_BINARY_DIR}/tests/scenes-out/scene_change
                   --script ${CMAKE_CURRENT_LIST_DIR}/scripts/scene_change.vscript)
  set_tests_properties(scenes.headless.scene_change PROPERTIES TIMEOUT 300)
endif()
