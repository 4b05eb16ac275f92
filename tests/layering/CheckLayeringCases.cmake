# Runs the layering check on the fixture trees and compares what it says with what it must say.
#   cmake -DCHECKER=<CheckLayering.cmake> -DFIXTURES=<this folder>/fixtures -P CheckLayeringCases.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: name | tree | list | expected result (pass/fail) | text the output must contain.
set(cases
  "a tree that follows its graph|layered|layered.txt|pass|4 files in 3 folders follow"
  "the engine including the game|wrong|wrong.txt|fail|engine/Core.cpp includes \"game/Player.h\": engine may not depend on game"
  "the engine linking the game|wrong|wrong.txt|fail|engine/CMakeLists.txt links korvex_game: engine may not depend on game"
  "a folder missing from the list|wrong|wrong.txt|fail|tools/Tool.cpp is in no listed folder"
  "a header from no listed folder|wrong|wrong.txt|fail|game/Player.cpp includes \"net/Socket.h\", which is in no listed folder"
  "a list that allows a cycle|layered|cyclic.txt|fail|form a cycle through engine, engine/ui, game"
  "a list naming an unknown folder|layered|unknown-dependency.txt|fail|game depends on render, which is not a listed folder"
)

set(faults 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 tree)
  list(GET fields 2 allowed)
  list(GET fields 3 expected)
  list(GET fields 4 text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURES}/${tree} -DALLOWED=${FIXTURES}/${allowed} -P ${CHECKER}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake breaks long message lines; join them before looking for the text.
  string(REGEX REPLACE "\n *" " " said "${out}${err}")
  set(got fail)
  if(result EQUAL 0)
    set(got pass)
  endif()
  string(FIND "${said}" "${text}" at)
  if(NOT got STREQUAL expected OR at EQUAL -1)
    message(SEND_ERROR "${name}: expected to ${expected} saying '${text}'; it did ${got} and said:\n${out}${err}")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} layering case(s) went wrong")
endif()
