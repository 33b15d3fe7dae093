# Runs the game windowed on a virtual display with GAME_ARGS (in OUT, so a
# scenario's relative screenshot path lands there), then checks PNG. The
# player is outside the EEA, so no consent form covers the picture.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
separate_arguments(game_args UNIX_COMMAND "${GAME_ARGS}")
execute_process(
  COMMAND ${XVFB} ${EXE} ${game_args} --width 1280 --height 720 --data-dir ${OUT}/data --seed 1 --log-level warning --consent-geography not_EEA
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gravewake ${GAME_ARGS} exited with ${rc}")
endif()
separate_arguments(regions UNIX_COMMAND "${REGIONS}")
execute_process(COMMAND ${CHECK} ${OUT}/${PNG} ${regions} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot ${OUT}/${PNG} does not look right")
endif()
