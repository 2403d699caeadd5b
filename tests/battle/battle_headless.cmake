# Battles fought by the real program headless: every one ends, none stalls.
if(TARGET vanto)
  add_test(NAME battle.headless.fights
           COMMAND vanto --headless --seed 3 --data-dir ${CMAKE_BINARY_DIR}/tests/battle-out/fights
                   --script ${CMAKE_CURRENT_LIST_DIR}/fights.vscript)
endif()
