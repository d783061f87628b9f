# Checks that a program carries the platform's stack request string.
# Usage: cmake -DPROGRAM=<path> -P check_stack_request.cmake
file(STRINGS "${PROGRAM}" found REGEX "\\$STACK: 1000000")
if(NOT found)
    message(FATAL_ERROR "${PROGRAM} does not hold the string \"$STACK: 1000000\"")
endif()
