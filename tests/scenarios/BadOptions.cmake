# Bad command lines end with exit 2 and say what is wrong, at once: a FIFO or
# a device given as the scenario is never read (each run has 20 s).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/a-file "")
file(WRITE ${WORK}/ok.scn "frames 1\n")
string(REPEAT "#" 1048577 big)
file(WRITE ${WORK}/big.scn "${big}")
execute_process(COMMAND mkfifo ${WORK}/fifo RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()

# Each case: the options, then the text the refusal must hold; <empty>, last, is an empty value.
set(cases
  "--fixed-dt nan|--fixed-dt: must be a finite number, not \"nan\""
  "--fixed-dt inf|--fixed-dt: must be a finite number, not \"inf\""
  "--fixed-dt -inf|--fixed-dt: must be a finite number, not \"-inf\""
  "--fixed-dt 1|--fixed-dt: is 1, outside 0.0001..0.333333"
  "--render-scale nan|--render-scale: must be a finite number, not \"nan\""
  "--render-scale 1e999|--render-scale: must be a finite number"
  "--render-scale 0.1|--render-scale: is 0.1, outside 0.25..1"
  "--width nan|--width: Value nan not in range"
  "--level inf|--level: Value inf not in range 1 to 20"
  "--frames -1|--frames: Value -1 not in range"
  "--seed -1|--seed: must be a whole number from 0 to 18446744073709551615, not \"-1\""
  "--seed 18446744073709551616|--seed: must be a whole number"
  "--seed nan|--seed: must be a whole number"
  "--scene <empty>|--scene: must not be empty"
  "--promo-host <empty>|--promo-host: must not be empty"
  "--data-dir <empty>|--data-dir: must not be empty"
  "--data-dir ${WORK}/a-file|--data-dir ${WORK}/a-file is not a folder"
  "--data-dir ${WORK}/a-file/save|--data-dir ${WORK}/a-file/save cannot be created"
  "--script ${WORK}/fifo|${WORK}/fifo: a scenario must be a regular file"
  "--script /dev/zero|/dev/zero: a scenario must be a regular file"
  "--script ${WORK}|${WORK}: a scenario must be a regular file"
  "--script ${WORK}/big.scn|${WORK}/big.scn: a scenario holds at most 1048576 bytes"
  "--script ${WORK}/missing.scn|${WORK}/missing.scn: cannot open scenario file"
  "--promo-ca /dev/zero|--promo-ca: must be a regular file, not \"/dev/zero\""
  "--promo-ca ${WORK}/fifo|--promo-ca: must be a regular file"
  "--script ${WORK}/ok.scn --frames 5|--script excludes --frames"
  "--frames 5 --script ${WORK}/ok.scn|excludes"
)
set(failures "")
foreach(c ${cases})
  string(FIND "${c}" "|" bar)
  string(SUBSTRING "${c}" 0 ${bar} args)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${c}" ${from} -1 want)
  separate_arguments(args UNIX_COMMAND "${args}")
  # An empty value ("<empty>", last) has to be passed quoted: a list drops it.
  set(empty "")
  if(args MATCHES ";<empty>$")
    string(REPLACE ";<empty>" "" args "${args}")
    set(empty ON)
  endif()
  if(empty)
    execute_process(COMMAND ${EXE} --headless --log-level error ${args} ""
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  else()
    execute_process(COMMAND ${EXE} --headless --log-level error ${args}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  endif()
  string(FIND "${out}${err}" "${want}" at)
  if(NOT "${rc}" STREQUAL "2" OR at EQUAL -1)
    string(APPEND failures "  ${args}: exit ${rc}, wanted 2 and \"${want}\"; got: ${out}${err}\n")
  endif()
endforeach()
# The same options, well formed, start and stop cleanly.
execute_process(COMMAND ${EXE} --headless --log-level error --data-dir ${WORK}/save --seed 18446744073709551615
  --fixed-dt 0.02 --render-scale 0.5 --script ${WORK}/ok.scn RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  string(APPEND failures "  the well-formed run exited ${rc}\n")
endif()
if(failures)
  message(FATAL_ERROR "bad options accepted or misreported:\n${failures}")
endif()
