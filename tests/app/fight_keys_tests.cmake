# Battles fought to their end in the window by its own keys and mouse (a win, then a loss by the
# surrender button), each result followed into what its event does next.
if(TARGET vanto)
  add_test(NAME app.window.fight_won_and_lost_by_keys
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>
                   -DFIXTURE=title -DSHOT=${CMAKE_BINARY_DIR}/tests/app-out/fight_keys.png
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/fight_keys_window.vscript
                   "-DEXPECT_TEXTS=创建角色|轮回转世|前世记忆" -DDATA=${CMAKE_BINARY_DIR}/tests/app-out/fight_keys
                   -DRUN_TIMEOUT=240 -P ${CMAKE_CURRENT_LIST_DIR}/window_screenshot.check)
  set_tests_properties(app.window.fight_won_and_lost_by_keys PROPERTIES ENVIRONMENT
                       "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" TIMEOUT 300 RESOURCE_LOCK xvfb
                       SKIP_REGULAR_EXPRESSION "window test skipped:")
endif()
