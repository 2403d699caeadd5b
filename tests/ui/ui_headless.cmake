# The hub's panels in the real program, run headless.
if(TARGET vanto)
  add_test(NAME ui.headless.panels
           COMMAND vanto --headless --seed 5 --data-dir ${CMAKE_BINARY_DIR}/tests/ui-out/panels
                   --script ${CMAKE_CURRENT_LIST_DIR}/scripts/panels.vscript)
endif()
