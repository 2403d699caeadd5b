# Scene changes run headless over a new world of a seeded role (the real program, its own data folder).
if(TARGET vanto)
  add_test(NAME scenes.headless.scene_change
           COMMAND vanto --headless --seed 5 --data-dir ${CMAKE_BINARY_DIR}/tests/scenes-out/scene_change
                   --script ${CMAKE_CURRENT_LIST_DIR}/scripts/scene_change.vscript)
  set_tests_properties(scenes.headless.scene_change PROPERTIES TIMEOUT 300)
  # Yangzhou -> travel map -> Xiangyang (robbers fought and beaten) -> overworld -> Fengling ferry
  # -> Xijin ferry, with the days and silver of each leg (seed 4 brings the robbers on the first
  # day); scenes.window.journey plays the same script in the window
  add_test(NAME scenes.headless.journey
           COMMAND vanto --headless --seed 4 --data-dir ${CMAKE_BINARY_DIR}/tests/scenes-out/journey
                   --script ${CMAKE_CURRENT_LIST_DIR}/scripts/journey.vscript)
  set_tests_properties(scenes.headless.journey PROPERTIES TIMEOUT 300)
endif()

# A place scene headless: walk, click a person, talk to the end of his event, a fixed spot's card,
# a day skipped by its key.
if(TARGET vanto)
  add_test(NAME scenes.headless.place_talk
           COMMAND vanto --headless --seed 5 --data-dir ${CMAKE_BINARY_DIR}/tests/scenes-out/place_talk
                   --script ${CMAKE_CURRENT_LIST_DIR}/scripts/place_talk.vscript)
  set_tests_properties(scenes.headless.place_talk PROPERTIES TIMEOUT 300)
endif()

# Yangzhou peopled in the window under Xvfb: the screenshot and its layout pass the screen's rules,
# the prompt by the escort office's head shows its buttons.
if(TARGET vanto)
  add_test(NAME scenes.window.place_scene
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>
                   -DSHOT=${CMAKE_BINARY_DIR}/tests/scenes-out/place_scene.png "-DEXPECT_TEXTS=交谈|事件"
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/window_place.vscript
                   -DDATA=${CMAKE_BINARY_DIR}/tests/scenes-out/place_scene_window
                   -P ${CMAKE_SOURCE_DIR}/tests/app/window_screenshot.check)
  set_tests_properties(scenes.window.place_scene PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                       TIMEOUT 180 RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "window test skipped:")
endif()

# The same walk as scenes.headless.place_talk, in the window with its own mouse and keys: the talk,
# the outcome, the day skip and the task book, with the speaker's portrait left standing.
if(TARGET vanto)
  add_test(NAME scenes.window.place_talk
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>
                   -DSHOT=${CMAKE_BINARY_DIR}/tests/scenes-out/place_talk.png -DSEED=5
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/place_talk.vscript
                   -DDATA=${CMAKE_BINARY_DIR}/tests/scenes-out/place_talk_window
                   -P ${CMAKE_SOURCE_DIR}/tests/app/window_screenshot.check)
  set_tests_properties(scenes.window.place_talk PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                       TIMEOUT 240 RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "window test skipped:")
endif()

# A talk in Yangzhou stopped after its first line, in the window: the dialogue box with its
# next-line button and the speaker's portrait pass the screen's rules, clear of the place's prompt.
if(TARGET vanto)
  add_test(NAME scenes.window.place_dialogue
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>
                   -DSHOT=${CMAKE_BINARY_DIR}/tests/scenes-out/place_dialogue.png -DSEED=5 "-DEXPECT_TEXTS=继续"
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/place_dialogue.vscript
                   -DDATA=${CMAKE_BINARY_DIR}/tests/scenes-out/place_dialogue_window
                   -P ${CMAKE_SOURCE_DIR}/tests/app/window_screenshot.check)
  set_tests_properties(scenes.window.place_dialogue PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                       TIMEOUT 180 RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "window test skipped:")
endif()

# Yangzhou with the developer option: the frame-rate overlay at the lower left fits its box.
if(TARGET vanto)
  add_test(NAME scenes.window.place_developer
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>
                   -DSHOT=${CMAKE_BINARY_DIR}/tests/scenes-out/place_developer.png -DARGS=--developer
                   "-DEXPECT_TEXTS=交谈|事件"
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/window_place.vscript
                   -DDATA=${CMAKE_BINARY_DIR}/tests/scenes-out/place_developer_window
                   -P ${CMAKE_SOURCE_DIR}/tests/app/window_screenshot.check)
  set_tests_properties(scenes.window.place_developer PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                       TIMEOUT 180 RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "window test skipped:")
endif()


# --place starts in a place over the starter world; a name that is no place is refused.
if(TARGET vanto)
  add_test(NAME scenes.command_line.unknown_place
           COMMAND ${CMAKE_COMMAND} -DVANTO=$<TARGET_FILE:vanto> "-DARGS=--place CJNowhere" -DEXIT=2 -DOUT=
                   "-DERR=unknown place scene \"CJNowhere\"" -P ${CMAKE_SOURCE_DIR}/tests/app/command_line.check)
endif()
