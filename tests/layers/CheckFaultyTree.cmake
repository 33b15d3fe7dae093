cmake_minimum_required(VERSION 3.25)
# The layer check run over a small tree of known faults: it must fail and name
# each one by file, line and include, and nothing else.
set(expected
  "engine/render/Renders.h:4: includes \"game/core/GameManager.h\": engine must not include game"
  "game/core/Plays.h:5: includes \"content/Content.h\": game must not include content"
  "content/Builds.h:4: includes \"app/Systems.h\": content must not include app"
  "engine/physics/Collides.h:3: includes \"engine/render/Mesh.h\": engine/physics must not include engine/render"
  "engine areas include each other in a cycle: anim -> tween -> anim"
  "  engine/anim/Animates.h:3: includes \"engine/tween/Tweens.h\""
  "  engine/tween/Tweens.h:4: includes \"engine/anim/Animates.h\""
  "5 include fault(s)")

execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/faulty -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
  ERROR_VARIABLE out OUTPUT_VARIABLE out RESULT_VARIABLE rc)
message("${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree full of faults")
endif()
foreach(line ${expected})
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not report: ${line}")
  endif()
endforeach()
