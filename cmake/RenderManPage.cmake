# SPDX-License-Identifier: GPL-3.0-or-later
# Run as a script: SOURCE (scdoc) becomes the compressed roff page OUTPUT.
execute_process(
    COMMAND ${SCDOC}
    COMMAND gzip -9n
    INPUT_FILE ${SOURCE}
    OUTPUT_FILE ${OUTPUT}
    RESULTS_VARIABLE results)
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        file(REMOVE ${OUTPUT})
        message(FATAL_ERROR "could not write the manual page ${OUTPUT} from ${SOURCE}")
    endif()
endforeach()
