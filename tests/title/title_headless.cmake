# A life from the title to the next, run by the real program: headless, and in the window under
# Xvfb (the same script, with a screenshot of where it ends checked against the screen's rules).
if(TARGET vanto)
  add_test(NAME title.headless.new_life
           COMMAND vanto --headless --seed 5 --data-dir ${CMAKE_BINARY_DIR}/tests/title-out/new_life
                   --script ${CMAKE_CURRENT_LIST_DIR}/scripts/new_life.vscript)
  set_tests_properties(title.headless.new_life PROPERTIES TIMEOUT 300)
  add_test(NAME title.window.new_life
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>
                   -DFIXTURE=title -DSHOT=${CMAKE_BINARY_DIR}/tests/title-out/new_life_window.png
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/new_life.vscript
                   -DDATA=${CMAKE_BINARY_DIR}/tests/title-out/new_life_window -DRUN_TIMEOUT=270 -P
                   ${CMAKE_SOURCE_DIR}/tests/app/window_screenshot.check)
  set_tests_properties(title.window.new_life PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                       TIMEOUT 300 RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "window test skipped:")
endif()
if(TARGET vanto)
  add_test(NAME title.window.mouse_and_keyboard
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>
                   -DFIXTURE=title -DSHOT=${CMAKE_BINARY_DIR}/tests/title-out/title_mouse.png
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/title_mouse.vscript
                   -DDATA=${CMAKE_BINARY_DIR}/tests/title-out/title_mouse -P
                   ${CMAKE_SOURCE_DIR}/tests/app/window_screenshot.check)
  set_tests_properties(title.window.mouse_and_keyboard PROPERTIES ENVIRONMENT
                       "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" TIMEOUT 300 RESOURCE_LOCK xvfb
                       SKIP_REGULAR_EXPRESSION "window test skipped:")
endif()
# The save-exists panel's three ways on, headless and in the window (the screenshot shows the
# panel as it waits again behind the closed role).
if(TARGET vanto)
  add_test(NAME title.headless.yiyou
           COMMAND vanto --headless --seed 5 --data-dir ${CMAKE_BINARY_DIR}/tests/title-out/yiyou
                   --script ${CMAKE_CURRENT_LIST_DIR}/scripts/yiyou.vscript)
  set_tests_properties(title.headless.yiyou PROPERTIES TIMEOUT 300)
  add_test(NAME title.window.yiyou
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>
                   -DFIXTURE=title -DSHOT=${CMAKE_BINARY_DIR}/tests/title-out/yiyou_window.png
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/yiyou_window.vscript
                   "-DEXPECT_TEXTS=已有存档|确定新建|继续设定|放弃|关闭"
                   -DDATA=${CMAKE_BINARY_DIR}/tests/title-out/yiyou_window -P
                   ${CMAKE_SOURCE_DIR}/tests/app/window_screenshot.check)
  set_tests_properties(title.window.yiyou PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                       TIMEOUT 300 RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "window test skipped:")
endif()
