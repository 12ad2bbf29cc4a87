# Fails when PROGRAM is linked against Qt's widgets or network library.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libs RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${PROGRAM}")
endif()
if(libs MATCHES "libQt6(Widgets|Network)")
    message(FATAL_ERROR "${PROGRAM} links ${CMAKE_MATCH_0}: core's tests must not")
endif()
