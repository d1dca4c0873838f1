# SPDX-License-Identifier: GPL-3.0-or-later
# Run as a script: every source file that git tracks under SOURCE_DIR names its licence in one of
# its first lines. Source files are known by name; example scripts, fuzz corpora and fixtures are
# data and carry no comment.
find_program(GIT git)
if(NOT GIT OR NOT EXISTS ${SOURCE_DIR}/.git)
    message("SKIPPED: ${SOURCE_DIR} is not a git checkout, so there is no list of tracked files")
    return()
endif()
execute_process(COMMAND ${GIT} -c core.quotePath=false ls-files
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE tracked RESULT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}: ${result}")
endif()
string(REPLACE "\n" ";" tracked "${tracked}")

set(identifier "SPDX-License-Identifier: GPL-3.0-or-later")
set(unmarked)
set(checked 0)
foreach(file IN LISTS tracked)
    if(NOT file MATCHES "(\\.(cpp|h|cmake|sh|py|ui|qrc|svg|xml|scd|desktop)|(^|/)CMakeLists\\.txt)$"
       OR file MATCHES "(^|/)(corpus|fixtures)/")
        continue()
    endif()
    math(EXPR checked "${checked} + 1")
    # After a shebang, an XML declaration or a document type line.
    file(STRINGS ${SOURCE_DIR}/${file} head LIMIT_COUNT 3)
    if(NOT head MATCHES "${identifier}")
        list(APPEND unmarked ${file})
    endif()
endforeach()
if(checked EQUAL 0)
    message(FATAL_ERROR "git lists no source files in ${SOURCE_DIR}")
endif()
if(unmarked)
    list(JOIN unmarked "\n  " unmarked)
    message(FATAL_ERROR "these files lack '${identifier}' in their first lines:\n  ${unmarked}")
endif()
