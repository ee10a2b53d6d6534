# truba-calc on an order must write the committed computed order byte for
# byte, and its failures to standard error, on every platform it is built for
# (natively, under Wine, under qemu-user): once from the file with -o, once
# from standard input to standard output. STATUS is the exit status expected
# (1, a line fails, unless told); without GOLDEN_STDERR nothing is expected
# on standard error.
#
# cmake -DPROGRAM=... [-DEMULATOR=a|b] -DORDER=... -DGOLDEN=... [-DGOLDEN_STDERR=...] [-DSTATUS=n] -DWORK=...
#     -P order_golden.cmake
foreach(var PROGRAM ORDER GOLDEN WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "order_golden.cmake needs -D${var}=...")
    endif()
endforeach()
# The emulator comes as one argument, its words joined by |.
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT DEFINED STATUS)
    set(STATUS 1)
endif()
set(want_stderr "")
if(DEFINED GOLDEN_STDERR)
    file(READ "${GOLDEN_STDERR}" want_stderr)
endif()

function(check what status stderr want output)
    # A Windows console writes its standard error in text mode, with CRLF
    # line ends.
    string(REPLACE "\r\n" "\n" stderr "${stderr}")
    if(NOT status STREQUAL "${STATUS}")
        message(SEND_ERROR "${what}: exit status ${status}, expected ${STATUS}")
    endif()
    if(NOT stderr STREQUAL want)
        message(SEND_ERROR "${what}: standard error reads\n${stderr}expected\n${want}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${output}" "${GOLDEN}" RESULT_VARIABLE differs)
    if(differs)
        message(SEND_ERROR "${what}: ${output} differs from ${GOLDEN}")
    endif()
endfunction()

# From the file by its name (the message names it), written with -o.
get_filename_component(order_dir "${ORDER}" DIRECTORY)
get_filename_component(order_name "${ORDER}" NAME)
execute_process(COMMAND ${emulator} "${PROGRAM}" "${order_name}" -o "${WORK}/from_file.csv"
    WORKING_DIRECTORY "${order_dir}" RESULT_VARIABLE status ERROR_VARIABLE stderr)
string(REPLACE "truba-calc: -:" "truba-calc: ${order_name}:" want_file_stderr "${want_stderr}")
check("FILE -o FILE" "${status}" "${stderr}" "${want_file_stderr}" "${WORK}/from_file.csv")

# From standard input to standard output: both in binary on Windows too.
execute_process(COMMAND ${emulator} "${PROGRAM}"
    INPUT_FILE "${ORDER}" OUTPUT_FILE "${WORK}/stdout.csv" RESULT_VARIABLE status ERROR_VARIABLE stderr)
check("standard input to standard output" "${status}" "${stderr}" "${want_stderr}" "${WORK}/stdout.csv")
