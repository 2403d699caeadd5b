# End-to-end tests of the front ends: headless scripts driving the UI by name, and the window
# under a virtual X display. The *.check files are CMake scripts run with -P (named so that the
# test set-up, which includes every *.cmake here, does not run them).
if(TARGET vanto)
  set(APP_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
  set(APP_OUT ${CMAKE_BINARY_DIR}/tests/app-out)

  # The command line: help and version go to stdout with exit 0; a bad command line exits 2
  # before anything starts, says why on stderr with a pointer to --help and prints nothing else.
  # name | arguments | exit code | stdout must match | stderr must match (empty: stays empty)
  set(cli_cases
      "help|--help|0|Usage: vanto .*--version.*--headless.*--script FILE.*--screenshot FILE.*--frames N.*--data-dir DIR.*--seed N.*--fixture NAME.*ui-demo.*--size WxH.*--print-rss.*Script commands.*expect PATH TEXT|"
      "help_short|-h|0|Usage: vanto .*--headless|"
      "version|--version|0|^vanto 0[.]1|"
      "unknown_option|--headless --bogus|2||^vanto: .*--bogus.*vanto --help"
      "missing_value|--headless --script|2||^vanto: --script.*missing.*vanto --help"
      "option_for_a_value|--seed --headless|2||^vanto: --seed.*vanto --help"
      "bad_number|--seed 5x|2||^vanto: --seed: needs a number.*5x"
      "signed_number|--frames -3|2||^vanto: .*--frames"
      "bad_size|--size 100x100|2||^vanto: --size: needs WxH.*100x100"
      "unknown_fixture|--fixture nope|2||^vanto: --fixture: unknown fixture \"nope\""
      "stray_argument|--headless extra|2||^vanto: .*extra.*vanto --help")
  foreach(c ${cli_cases})
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 name)
    list(GET parts 1 args)
    list(GET parts 2 exit)
    list(GET parts 3 out)
    list(GET parts 4 err)
    add_test(NAME app.command_line.${name}
             COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> "-DARGS=${args}" -DEXIT=${exit} "-DOUT=${out}"
                     "-DERR=${err}" -P ${APP_TEST_DIR}/command_line.check)
  endforeach()

  add_test(NAME app.headless.ui_demo
           COMMAND vanto --headless --fixture ui-demo --seed 3 --data-dir ${APP_OUT}/ui_demo
                   --script ${APP_TEST_DIR}/scripts/ui_demo.vscript)

  # name; script; line that must fail; words of the reason
  set(fail_cases
      "expect|fail_expect.vscript|4|Count should show \"点击：99\", it shows \"点击：1\""
      "locked|fail_locked.vscript|3|BtnLocked: refused, it is not interactable"
      "hidden|fail_hidden.vscript|3|refused, it is hidden .Demo/Panel/Hidden is not shown."
      "unknown|fail_unknown.vscript|2|unknown command \"jump\"")
  foreach(c ${fail_cases})
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 name)
    list(GET parts 1 script)
    list(GET parts 2 line)
    list(GET parts 3 reason)
    add_test(NAME app.headless.fails_${name}
             COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DSCRIPT=${APP_TEST_DIR}/scripts/${script}
                     -DLINE=${line} "-DREASON=${reason}" -DDATA=${APP_OUT}/fail_${name} -P
                     ${APP_TEST_DIR}/expect_failure.check)
  endforeach()

  # A game database that does not load: nothing is filed or saved, the player is told, the
  # runner fails. Case; what stderr must give as the reason.
  set(db_cases
      "folder|the working copy cannot be refreshed"
      "empty|table Tianfu cannot be read"
      "missing-table|table Menpai cannot be read")
  foreach(c ${db_cases})
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 name)
    list(GET parts 1 reason)
    add_test(NAME app.headless.database_${name}
             COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DDBBUILD=$<TARGET_FILE:dbbuild>
                     -DDB_SOURCES=${CMAKE_SOURCE_DIR}/assets/db -DCASE=${name} "-DREASON=${reason}"
                     -DDATA=${APP_OUT}/database_${name} -P ${APP_TEST_DIR}/database_failure.check)
  endforeach()

  # The window: Mesa's drivers are loaded and unloaded at run time and leave allocations behind
  # that the leak checker can no longer name, so under the sanitizers the window runs without
  # leak checking (address and undefined-behaviour checks stay on); the headless tests above
  # run the same engine and UI code with it. Each screenshot is checked against the screen's
  # rules and the texts it must show ("|" between them). Without Xvfb they report as skipped,
  # or fail where VANTO_REQUIRE_WINDOW_TESTS is set.
  set(lsan "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  set(window_check -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>)
  add_test(NAME app.window.screenshot
           COMMAND ${CMAKE_COMMAND} ${window_check} -DFIXTURE=ui-demo -DSHOT=${APP_OUT}/window.png
                   "-DEXPECT_TEXTS=演示面板|点击：0|加一|锁定|男|女|性别：男|输入名字|音量：50|选中：|林秋白|苏映雪|半透明|缩小"
                   -DDATA=${APP_OUT}/window -P ${APP_TEST_DIR}/window_screenshot.check)
  add_test(NAME app.window.reports_missing_glyphs
           COMMAND ${CMAKE_COMMAND} ${window_check} -DFIXTURE=missing-glyph -DEXPECT_MISSING=ON
                   -DSHOT=${APP_OUT}/missing.png -DDATA=${APP_OUT}/missing -P ${APP_TEST_DIR}/window_screenshot.check)
  add_test(NAME app.window.mouse_and_keyboard
           COMMAND ${CMAKE_COMMAND} ${window_check} -DFIXTURE=ui-demo -DSHOT=${APP_OUT}/clicks.png
                   "-DEXPECT_TEXTS=点击：1|性别：女（2次）|选中：沈青禾|顾长风林秋白苏映|名字：顾长风林秋白苏映（8字）|音量：50"
                   -DSCRIPT=${APP_TEST_DIR}/scripts/window_clicks.vscript -DDATA=${APP_OUT}/clicks -P
                   ${APP_TEST_DIR}/window_screenshot.check)
  # Two persons assembled from their appearance codes are drawn as figures coloured by their parts.
  add_test(NAME app.window.person_figures
           COMMAND ${CMAKE_COMMAND} ${window_check} -DFIXTURE=figures -DFIGURES=2
                   -DSHOT=${APP_OUT}/figures.png -DDATA=${APP_OUT}/figures -P ${APP_TEST_DIR}/window_screenshot.check)
  # The title screen, the new-role panel and the talent window of the game's own first scene.
  add_test(NAME app.window.title
           COMMAND ${CMAKE_COMMAND} ${window_check} -DFIXTURE=title -DSHOT=${APP_OUT}/title.png
                   "-DEXPECT_TEXTS=江湖行|继续江湖|读取存档|新建角色|账号登录|游戏设置|退出游戏|公告|复制群号"
                   -DDATA=${APP_OUT}/title -P ${APP_TEST_DIR}/window_screenshot.check)
  add_test(NAME app.window.new_role
           COMMAND ${CMAKE_COMMAND} ${window_check} -DFIXTURE=new-role -DSHOT=${APP_OUT}/new_role.png
                   "-DEXPECT_TEXTS=创建角色|角色名|林秋白|逍遥门|性别|男|女|武学|剑|难度|普通|初始门派|青城|天赋点|选择天赋|资质|重新随机|创建江湖"
                   -DDATA=${APP_OUT}/new_role -P ${APP_TEST_DIR}/window_screenshot.check)
  add_test(NAME app.window.talent
           COMMAND ${CMAKE_COMMAND} ${window_check} -DFIXTURE=talent -DSHOT=${APP_OUT}/talent.png
                   "-DEXPECT_TEXTS=选择天赋|剩余天赋点|40|0/6|绿色|青色|红色|完成"
                   -DDATA=${APP_OUT}/talent -P ${APP_TEST_DIR}/window_screenshot.check)
  # Without --windowed the title takes the whole (virtual) screen and lays itself out in it.
  add_test(NAME app.window.title_full_screen
           COMMAND ${CMAKE_COMMAND} ${window_check} -DFIXTURE=title -DFULLSCREEN=ON -DSHOT=${APP_OUT}/title_full.png
                   "-DEXPECT_TEXTS=江湖行|继续江湖|读取存档|新建角色|账号登录|游戏设置|退出游戏|公告|复制群号"
                   -DDATA=${APP_OUT}/title_full -P ${APP_TEST_DIR}/window_screenshot.check)
  set_tests_properties(app.window.screenshot app.window.reports_missing_glyphs app.window.mouse_and_keyboard
                       app.window.person_figures app.window.title app.window.title_full_screen app.window.new_role
                       app.window.talent
                       PROPERTIES ENVIRONMENT "${lsan}" TIMEOUT 180 RESOURCE_LOCK xvfb
                                  SKIP_REGULAR_EXPRESSION "window test skipped:")
  add_test(NAME app.window.without_display
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DDATA=${APP_OUT}/nodisplay -P
                   ${APP_TEST_DIR}/no_display.check)
  set_tests_properties(app.window.without_display PROPERTIES ENVIRONMENT "${lsan}")
endif()
