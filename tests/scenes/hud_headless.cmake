# The world HUD in the real program, run headless over the starter world.
if(TARGET vanto)
  add_test(NAME scenes.headless.hud_keys
           COMMAND vanto --headless --seed 5 --data-dir ${CMAKE_BINARY_DIR}/tests/scenes-out/hud_keys
                   --script ${CMAKE_CURRENT_LIST_DIR}/scripts/hud_keys.vscript)
  set_tests_properties(scenes.headless.hud_keys PROPERTIES TIMEOUT 300)
endif()

# The HUD in the window under Xvfb: a screenshot of the HUD over a place, and one of the panel
# stack with two panels open, each checked against the screen's rules (tests/app).
if(TARGET vanto AND TARGET layoutcheck-tool)
  set(hud_out ${CMAKE_BINARY_DIR}/tests/scenes-out)
  set(hud_check -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool> -P
                ${CMAKE_SOURCE_DIR}/tests/app/window_screenshot.check)
  add_test(NAME scenes.window.hud
           COMMAND ${CMAKE_COMMAND} -DSHOT=${hud_out}/hud.png -DDATA=${hud_out}/hud_window
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/hud_window.vscript
                   "-DEXPECT_TEXTS=等级|气血|内力|银两|元宝|修炼点|难度|第一章  拜师学艺|任务 T|跳过一天 H|大侠请慢点" ${hud_check})
  add_test(NAME scenes.window.hud_stack
           COMMAND ${CMAKE_COMMAND} -DSHOT=${hud_out}/hud_stack.png -DDATA=${hud_out}/hud_stack_window
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/hud_stack_window.vscript
                   "-DEXPECT_TEXTS=任务|关闭|开启" ${hud_check})
  add_test(NAME scenes.window.hud_shop
           COMMAND ${CMAKE_COMMAND} -DSHOT=${hud_out}/hud_shop.png -DDATA=${hud_out}/hud_shop_window
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/hud_shop_window.vscript
                   "-DEXPECT_TEXTS=药铺|金疮药|100 两银子 五枚|500 元宝 一枚|购买|查看" ${hud_check})
  add_test(NAME scenes.window.hud_small
           COMMAND ${CMAKE_COMMAND} -DSHOT=${hud_out}/hud_small.png -DDATA=${hud_out}/hud_small_window
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/hud_small_window.vscript
                   "-DEXPECT_TEXTS=为儿时的伙伴取个名字|儿时大哥|儿时小妹|两到八个字|跳过多日|30天|知道了" ${hud_check})
  add_test(NAME scenes.window.hud_sheet
           COMMAND ${CMAKE_COMMAND} -DSHOT=${hud_out}/hud_sheet.png -DDATA=${hud_out}/hud_sheet_window
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/hud_sheet_window.vscript
                   "-DEXPECT_TEXTS=人物|关闭|人物属性、武学与行囊尚未建成。" ${hud_check})
  add_test(NAME scenes.window.hud_ranking
           COMMAND ${CMAKE_COMMAND} -DSHOT=${hud_out}/hud_ranking.png -DDATA=${hud_out}/hud_ranking_window
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/hud_ranking_window.vscript
                   "-DEXPECT_TEXTS=战力|等级|资源|我的门派|关闭" ${hud_check})
  # the same HUD at the whole (virtual) screen the title asks for, scaled into its other shape
  add_test(NAME scenes.window.hud_full_screen
           COMMAND ${CMAKE_COMMAND} -DSHOT=${hud_out}/hud_full.png -DDATA=${hud_out}/hud_full_window -DFULLSCREEN=ON
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/hud_window.vscript
                   "-DEXPECT_TEXTS=等级|气血|内力|银两|元宝|修炼点|难度|第一章  拜师学艺|任务 T|跳过一天 H|大侠请慢点" ${hud_check})
  # the loading panel caught during a change of place: its picture card, tip and bar alone on the screen
  add_test(NAME scenes.window.loading
           COMMAND ${CMAKE_COMMAND} -DSHOT=${hud_out}/loading.png -DDATA=${hud_out}/loading_window
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/loading_window.vscript ${hud_check})
  # the waiter's help beside the difficulty, opened with the mouse
  add_test(NAME scenes.window.hud_help
           COMMAND ${CMAKE_COMMAND} -DSHOT=${hud_out}/hud_help.png -DDATA=${hud_out}/hud_help_window
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/hud_help_window.vscript
                   "-DEXPECT_TEXTS=争锋点达到一定数量开启难度。|困难：300|大侠：800|求败：1800|?" ${hud_check})
  # the online board, opened by its HUD button with the mouse
  add_test(NAME scenes.window.hud_yunyue
           COMMAND ${CMAKE_COMMAND} -DSHOT=${hud_out}/hud_yunyue.png -DDATA=${hud_out}/hud_yunyue_window
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/hud_yunyue_window.vscript
                   "-DEXPECT_TEXTS=江湖榜|联网服务暂未开通，江湖榜与挑战台无法连接。|关闭" ${hud_check})
  set_tests_properties(scenes.window.hud scenes.window.hud_stack scenes.window.hud_yunyue scenes.window.hud_shop scenes.window.hud_small
                       scenes.window.hud_sheet scenes.window.hud_ranking scenes.window.loading scenes.window.hud_help
                       scenes.window.hud_full_screen
                       PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" TIMEOUT 300
                                  RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "window test skipped:")
endif()
