# Runs a fuzzer for a bounded time from a copy of its committed corpus; new inputs and
# any failing input land under WORK, so the committed corpus changes only by hand.
file(REMOVE_RECURSE "${WORK}/corpus")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")
file(GLOB seeds "${CORPUS}/*")
if(SEEDS)
  file(GLOB made "${SEEDS}/*")
  list(APPEND seeds ${made})
endif()
if(seeds)
  file(COPY ${seeds} DESTINATION "${WORK}/corpus")
endif()
execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS} -print_final_stats=1
          -artifact_prefix=${WORK}/artifacts/ "${WORK}/corpus"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" runs "${err}")
get_filename_component(name "${FUZZER}" NAME)
message(STATUS "${name}: ${runs}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzzer failed (${rc}); the input is under ${WORK}/artifacts\n${err}")
endif()
