# Runs one scenario on a fresh data folder and checks the exact exit code.
file(REMOVE_RECURSE ${DATA})
separate_arguments(extra UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND ${EXE} ${extra} --headless --data-dir ${DATA} --seed 1 --log-level warning --script ${SCRIPT}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT "${rc}" STREQUAL "${EXPECTED}")
  message(FATAL_ERROR "scenario ${SCRIPT} exited with ${rc}, expected ${EXPECTED}")
endif()
if(FAILURE)
  string(FIND "${out}${err}" "${FAILURE}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "scenario ${SCRIPT} did not report \"${FAILURE}\"")
  endif()
endif()
