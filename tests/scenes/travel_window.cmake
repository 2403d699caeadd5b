# The travel map during a trip and the overworld with its fog, in the window under Xvfb: each
# screenshot is checked against the screen's rules and the texts it must show.
if(TARGET vanto)
  set(travel_out ${CMAKE_BINARY_DIR}/tests/scenes-out)
  set(travel_check -DVANTO=$<TARGET_FILE:vanto> -DLAYOUTCHECK=$<TARGET_FILE:layoutcheck-tool>)
  add_test(NAME scenes.window.travel_map
           COMMAND ${CMAKE_COMMAND} ${travel_check} -DSHOT=${travel_out}/travel_map.png
                   "-DEXPECT_TEXTS=江湖地图|扬州|襄阳|昆仑派|大理|侠|关闭"
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/window_travel_map.vscript
                   -DDATA=${travel_out}/window_travel_map -P ${CMAKE_SOURCE_DIR}/tests/app/window_screenshot.check)
  add_test(NAME scenes.window.overworld
           COMMAND ${CMAKE_COMMAND} ${travel_check} -DSHOT=${travel_out}/overworld.png
                   "-DEXPECT_TEXTS=小地图|进入|离开"
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/window_overworld.vscript
                   -DDATA=${travel_out}/window_overworld -P ${CMAKE_SOURCE_DIR}/tests/app/window_screenshot.check)
  # the headless journey's own script, played in the window (its seed too), with shots on the way:
  # the travel map during the trip, the overworld with its fog, the ferry panel; the last at the
  # landing
  add_test(NAME scenes.window.journey
           COMMAND ${CMAKE_COMMAND} ${travel_check} -DSHOT=${travel_out}/journey.png -DSEED=4 -DRUN_TIMEOUT=240
                   "-DSHOTS=journey_travel_map|journey_overworld|journey_ferry"
                   "-DEXPECT_TEXTS=1年1月7日|592"
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/journey.vscript
                   -DDATA=${travel_out}/window_journey -P ${CMAKE_SOURCE_DIR}/tests/app/window_screenshot.check)
  set_tests_properties(scenes.window.travel_map scenes.window.overworld scenes.window.journey
                       PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" TIMEOUT 180
                                  RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "window test skipped:")
  set_tests_properties(scenes.window.journey PROPERTIES TIMEOUT 300)
endif()
