# The layers are enforced by the build: a folder's sources see only the include roots of their
# own folder and the folders below. These tests compile one include line with a layer's include
# roots: the folder below builds, the folder above does not. The graph check runs over the
# whole tree.
if(TARGET game_data)
  set(LAYER_TEST_DIR ${CMAKE_BINARY_DIR}/tests/layers)
  file(MAKE_DIRECTORY ${LAYER_TEST_DIR})
  # name; layer whose include roots are used; header included; whether it must build
  set(layer_cases
      "data_sees_no_person|game_data|persons/FRen.h|no"
      "persons_see_data|game_persons|data/CunD.h|yes"
      "world_sees_no_hub|game_world|scenes/SceneMangerFun.h|no"
      "scenes_see_the_world|game_scenes|world/ShijianManger.h|yes"
      "scenes_see_no_panels|game_scenes|ui/world/OnDuihua.h|no"
      "competitions_see_no_online|game_competitions|online/NetManager.h|no")
  foreach(c ${layer_cases})
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 name)
    list(GET parts 1 layer)
    list(GET parts 2 header)
    list(GET parts 3 builds)
    file(WRITE ${LAYER_TEST_DIR}/${name}.cpp "#include \"${header}\"\n")
    add_test(NAME layers.${name}
             COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
                     "-I$<JOIN:$<TARGET_PROPERTY:${layer},INTERFACE_INCLUDE_DIRECTORIES>,;-I>"
                     "-I$<JOIN:$<TARGET_PROPERTY:engine,INTERFACE_INCLUDE_DIRECTORIES>,;-I>"
                     ${LAYER_TEST_DIR}/${name}.cpp
             COMMAND_EXPAND_LISTS)
    if(builds STREQUAL "no")
      set_tests_properties(layers.${name} PROPERTIES WILL_FAIL TRUE)
    endif()
  endforeach()

  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_FOUND)
    add_test(NAME layers.no_upward_include COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-layers)
  endif()
endif()
