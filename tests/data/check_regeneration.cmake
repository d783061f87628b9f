# Runs make_model on the drawings and fails when its output differs from the
# committed model file. Variables: MAKE_MODEL, COMMITTED, OUTPUT, DRAWINGS.
execute_process(COMMAND ${MAKE_MODEL} ${OUTPUT} ${DRAWINGS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "make_model failed (${result}) on ${DRAWINGS}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${OUTPUT}
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${COMMITTED} differs from what make_model writes from the drawings "
                        "(${OUTPUT}); rebuild it with the model_files target and commit it")
endif()
