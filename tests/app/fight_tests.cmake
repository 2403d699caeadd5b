# The player's side of a battle: fought by script commands headless, and on the screen under a
# virtual X display (status boxes, gauges, the phase marker and the command panel), also over a
# place scene with its HUD put away.
if(TARGET vanto)
  set(FIGHT_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
  set(FIGHT_OUT ${CMAKE_BINARY_DIR}/tests/app-out)
  add_test(NAME app.headless.fight_tutorial_by_commands
           COMMAND vanto --headless --seed 7 --data-dir ${FIGHT_OUT}/fight_tutorial
                   --script ${FIGHT_TEST_DIR}/scripts/fight_tutorial.vscript)
  set_tests_properties(app.headless.fight_tutorial_by_commands PROPERTIES TIMEOUT 120)
  add_test(NAME app.window.fight_screen
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>
                   -DSHOT=${FIGHT_OUT}/fight.png -DSCRIPT=${FIGHT_TEST_DIR}/scripts/fight_window.vscript
                   "-DEXPECT_TEXTS=林远|钱豹|【攻】阶段|攻击 A|医疗 S|蓄力|跳过 Q|阳 W|阴 E|投降|手动|自动医疗|助威|积势|点击敌人的状态框选定目标"
                   -DFIGURES=2 -DDATA=${FIGHT_OUT}/fight_window -P ${FIGHT_TEST_DIR}/window_screenshot.check)
  set_tests_properties(app.window.fight_screen PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                       TIMEOUT 180 RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "window test skipped:")
  # a battle fought in a place scene: no HUD over the battle screen
  add_test(NAME app.window.fight_in_place
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>
                   -DSHOT=${FIGHT_OUT}/fight_in_place.png -DSCRIPT=${FIGHT_TEST_DIR}/scripts/fight_in_place.vscript
                   "-DEXPECT_TEXTS=助威|少侠|攻击 A|阳 W|手动|投降"
                   -DFIGURES=2 -DDATA=${FIGHT_OUT}/fight_in_place -P ${FIGHT_TEST_DIR}/window_screenshot.check)
  set_tests_properties(app.window.fight_in_place PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                       TIMEOUT 180 RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "window test skipped:")
  # five against five with reserves: the fighters, their name plates and floating texts keep clear
  # of each other and of the status boxes, gauges and command panel, also after a reserve entered
  add_test(NAME app.window.fight_five_a_side
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>
                   -DSHOT=${FIGHT_OUT}/fight_five_a_side.png -DSCRIPT=${FIGHT_TEST_DIR}/scripts/fight_five_a_side.vscript
                   -DSHOTS=fight_five_a_side_start "-DEXPECT_TEXTS=少侠|慧心大师|空海|白衣剑客|云中鹤|杭乐学|投降"
                   -DFIGURES=10 -DDATA=${FIGHT_OUT}/fight_five_a_side -P ${FIGHT_TEST_DIR}/window_screenshot.check)
  set_tests_properties(app.window.fight_five_a_side PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                       TIMEOUT 180 RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "window test skipped:")
endif()
