# Records the replacement host's replies for PROGRAM with the replay program REPLAY and compares
# them with the stored seed SEED. They differ when the replies' protocol changed: a stale seed
# no longer reaches past the first reply the converter reads differently.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen VANTREL_FUZZ_RECORD=${OUT}
          VANTREL_FUZZ_PROGRAM=${PROGRAM} ${REPLAY} ${SEED}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording the host's replies for ${PROGRAM} failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SEED} RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "${SEED} no longer holds what the replacement host answers for ${PROGRAM}; "
                      "record the seeds anew: bash fuzz/record-host-replies.sh")
endif()
