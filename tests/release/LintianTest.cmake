# SPDX-License-Identifier: GPL-3.0-or-later
# Run as a script: lintian finds neither an error nor a warning in the Debian package of VERSION
# that the package preset built in PACKAGE_DIR. Skipped when that package was not built, or was
# built before its packaging sources (listed in SOURCES) last changed.
file(GLOB packages ${PACKAGE_DIR}/tirvald_${VERSION}_*.deb)
if(NOT packages)
    message("SKIPPED: no package in ${PACKAGE_DIR}; build it with 'cmake --workflow --preset package'")
    return()
endif()
list(GET packages 0 package)
foreach(source IN LISTS SOURCES)
    if(${source} IS_NEWER_THAN ${package})
        message("SKIPPED: ${package} is older than ${source}; build it again with "
                "'cmake --workflow --preset package'")
        return()
    endif()
endforeach()

find_program(LINTIAN lintian REQUIRED)
execute_process(COMMAND ${LINTIAN} --fail-on error,warning --tag-display-limit 0 ${package}
    RESULT_VARIABLE result OUTPUT_VARIABLE findings ERROR_VARIABLE findings)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian on ${package} gave ${result}:\n${findings}")
endif()
message("lintian finds nothing to report in ${package}\n${findings}")
