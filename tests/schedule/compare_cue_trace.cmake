# Runs cue_trace and fails unless its output is byte for byte the committed
# trace. On a difference it names every elapsed time whose block differs and
# shows the first such block both ways.
# Variables: CUE_TRACE (the program), GOLDEN (the committed trace), OUTPUT
# (where to write the fresh one).
execute_process(COMMAND ${CUE_TRACE} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cue_trace failed (${result})")
endif()
if(NOT EXISTS ${GOLDEN})
    message(FATAL_ERROR "no committed trace at ${GOLDEN}; write it with the refresh_cue_trace "
                        "target, review it and commit it")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GOLDEN} ${OUTPUT}
                RESULT_VARIABLE differs)
if(differs EQUAL 0)
    return()
endif()

# Splits a trace into blocks: sets <prefix>_TIMES to the list of "at" lines'
# times, in file order, and <prefix>_<time> to the block's text.
function(read_blocks file prefix)
    file(STRINGS ${file} lines)
    set(times "")
    set(current "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^at ([0-9]+) ms")
            set(current ${CMAKE_MATCH_1})
            list(APPEND times ${current})
            set(${prefix}_${current} "${line}\n" PARENT_SCOPE)
            set(text "${line}\n")
        elseif(NOT current STREQUAL "")
            string(APPEND text "${line}\n")
            set(${prefix}_${current} "${text}" PARENT_SCOPE)
        endif()
    endforeach()
    set(${prefix}_TIMES ${times} PARENT_SCOPE)
endfunction()

read_blocks(${GOLDEN} golden)
read_blocks(${OUTPUT} trace)

set(all_times ${golden_TIMES} ${trace_TIMES})
list(REMOVE_DUPLICATES all_times)
set(changed "")
foreach(time IN LISTS all_times)
    if(NOT DEFINED golden_${time})
        list(APPEND changed "${time} (new)")
    elseif(NOT DEFINED trace_${time})
        list(APPEND changed "${time} (gone)")
    elseif(NOT golden_${time} STREQUAL trace_${time})
        list(APPEND changed ${time})
    endif()
endforeach()

if(changed STREQUAL "")
    message(FATAL_ERROR "the trace differs from ${GOLDEN} outside the blocks (header, line "
                        "endings or the final newline); compare them with\n"
                        "  diff -u ${GOLDEN} ${OUTPUT}")
endif()

list(LENGTH changed count)
list(GET changed 0 first)
string(REGEX REPLACE " .*" "" first_time "${first}")
list(JOIN changed ", " changed_text)
set(report "Elapsed times whose calls differ: ${changed_text}\n")
string(APPEND report "\nFirst difference, committed:\n")
if(DEFINED golden_${first_time})
    string(APPEND report "${golden_${first_time}}")
else()
    string(APPEND report "(no block)\n")
endif()
string(APPEND report "\nNow written:\n")
if(DEFINED trace_${first_time})
    string(APPEND report "${trace_${first_time}}")
else()
    string(APPEND report "(no block)\n")
endif()
string(APPEND report "\nWhole diff: diff -u ${GOLDEN} ${OUTPUT}\n"
                     "If the change is meant, refresh with the refresh_cue_trace target and "
                     "review the diff before committing it.\n")
# Written as it stands: the error message below would rewrap the blocks.
message(NOTICE "${report}")
message(FATAL_ERROR "the cue trace differs from ${GOLDEN} at ${count} elapsed time(s)")
