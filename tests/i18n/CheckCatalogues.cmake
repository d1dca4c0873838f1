# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a catalogue under translations/ is not complete: an entry unfinished or obsolete, a
# text of its sources that it lacks, or a catalogue that no target builds. Runs lupdate on a copy
# of each, so the source tree is never written and a clean clone checks as a built one.
# Run as: cmake -DLUPDATE=<lupdate> -DTRANSLATIONS_DIR=<dir> -DSOURCES_DIR=<dir> -DWORK_DIR=<dir> -P CheckCatalogues.cmake
cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS LUPDATE TRANSLATIONS_DIR SOURCES_DIR WORK_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

file(GLOB catalogues "${TRANSLATIONS_DIR}/*_ru.ts")
file(GLOB source_lists "${SOURCES_DIR}/*.txt")
if(NOT catalogues)
    message(FATAL_ERROR "no catalogues in ${TRANSLATIONS_DIR}")
endif()

set(problems)
set(listed)
foreach(source_list IN LISTS source_lists)
    get_filename_component(name ${source_list} NAME_WE)
    list(APPEND listed ${name})
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
foreach(catalogue IN LISTS catalogues)
    get_filename_component(file_name ${catalogue} NAME)
    string(REGEX REPLACE "_ru\\.ts$" "" name "${file_name}")
    if(NOT name IN_LIST listed)
        list(APPEND problems "${file_name}: no target builds this catalogue")
        continue()
    endif()
    set(copy "${WORK_DIR}/${file_name}")
    file(COPY_FILE ${catalogue} ${copy})
    # Keeps obsolete entries, so that they show, and adds every text of the sources it lacks as
    # unfinished.
    execute_process(COMMAND ${LUPDATE} -locations none "@${SOURCES_DIR}/${name}.txt" -ts ${copy}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        list(APPEND problems "${file_name}: lupdate failed (${result}): ${output}")
        continue()
    endif()
    # lupdate warns of a text it cannot take, such as tr() outside a class or a context it does not know.
    string(REGEX MATCHALL "[^\n]*([Ww]arning|Cannot|[Uu]nknown)[^\n]*" warnings "${output}")
    foreach(warning IN LISTS warnings)
        list(APPEND problems "${file_name}: lupdate: ${warning}")
    endforeach()

    file(READ ${copy} text)
    string(REGEX MATCHALL "<message[^>]*>[^<]*<source>[^<]*</source>([^<]|<[^/]|</[^m])*<translation type=\"(unfinished|vanished|obsolete)\"" unfinished "${text}")
    foreach(entry IN LISTS unfinished)
        string(REGEX REPLACE ".*<source>([^<]*)</source>.*type=\"([a-z]+)\"" "\\2: \\1" shown "${entry}")
        list(APPEND problems "${file_name}: ${shown}")
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "catalogues not complete (translate them after: cmake --build build/default "
        "--target update_translations):\n${text}")
endif()
list(LENGTH catalogues count)
message(STATUS "${count} catalogues complete")
