# Runs the game windowed on a virtual display for 120 frames, writes a
# screenshot and checks the picture.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(png ${OUT}/screenshot.png)
execute_process(
  COMMAND ${XVFB}
    ${EXE} --scene ${SCENE} --frames 120 --screenshot ${png} --width 1280 --height 720
      --data-dir ${OUT}/data --seed 1 --log-level warning
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gravewake --scene ${SCENE} exited with ${rc}")
endif()
separate_arguments(regions UNIX_COMMAND "${REGIONS}")
execute_process(COMMAND ${CHECK} ${png} ${regions} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot of ${SCENE} does not look right (${png})")
endif()
