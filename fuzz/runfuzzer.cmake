# Runs one fuzz target for a short while on a fresh copy of its corpus.
#   cmake -DFUZZER=path -DWORK=folder -DSECONDS=n -DCORPORA=dir;dir -P runfuzzer.cmake
# Fails when the target finds a crash, hang, leak or sanitizer report.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
foreach(corpus IN LISTS CORPORA)
  file(GLOB inputs LIST_DIRECTORIES false ${corpus}/*)
  if(inputs)
    file(COPY ${inputs} DESTINATION ${WORK}/corpus)
  endif()
endforeach()

execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(GLOB findings ${WORK}/crash-* ${WORK}/leak-* ${WORK}/timeout-* ${WORK}/oom-*)
  message(FATAL_ERROR "${FUZZER} failed (${result}); inputs kept: ${findings}")
endif()
