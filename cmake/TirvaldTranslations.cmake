# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's language: every program's texts are English in the code and Russian in a catalogue
# translations/<catalogue>_ru.ts, built into a .qm that is embedded in the target as :/i18n/<catalogue>_ru.qm.
#
# The build only reads the .ts files. They are brought up to date with the sources on request:
#   cmake --build build/default --target update_translations
# (lupdate writes into the source tree, so a normal build never runs it.) The translations test
# fails while a catalogue has an unfinished or obsolete entry, or misses a text of the sources.
find_package(Qt6 REQUIRED COMPONENTS Core LinguistTools)

# For the translations test: a list of the sources of each catalogue, written as it is added.
set(TIRVALD_CATALOGUE_SOURCES_DIR ${CMAKE_BINARY_DIR}/catalogue-sources)
file(REMOVE_RECURSE ${TIRVALD_CATALOGUE_SOURCES_DIR})

# tirvald_add_translations(TARGET <target> CATALOGUE <name> [SOURCES <more sources>...])
# Embeds the catalogue in TARGET. Its texts are looked for in TARGET's own sources and in SOURCES:
# a library's catalogue may take in the main.cpp of the program built on it.
function(tirvald_add_translations)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;CATALOGUE" "SOURCES")
    if(NOT arg_TARGET OR NOT arg_CATALOGUE)
        message(FATAL_ERROR "tirvald_add_translations needs TARGET and CATALOGUE")
    endif()
    set(ts_file ${PROJECT_SOURCE_DIR}/translations/${arg_CATALOGUE}_ru.ts)
    if(NOT EXISTS ${ts_file})
        message(FATAL_ERROR "no catalogue ${ts_file}: start one with the language \"ru\" and no messages")
    endif()

    get_target_property(target_sources ${arg_TARGET} SOURCES)
    get_target_property(target_source_dir ${arg_TARGET} SOURCE_DIR)
    set(sources)
    foreach(source IN LISTS target_sources arg_SOURCES)
        if(source MATCHES "\\.(cpp|h)$")
            get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${target_source_dir})
            list(APPEND sources ${absolute})
        endif()
    endforeach()

    # Without line numbers in the catalogue, an edit of the code leaves it alone; without obsolete
    # entries, a text removed from the code goes from the catalogue too.
    qt_add_translations(${arg_TARGET}
        TS_FILES ${ts_file}
        SOURCES ${sources}
        RESOURCE_PREFIX /i18n
        LUPDATE_OPTIONS -locations none -no-obsolete
        LRELEASE_OPTIONS -silent)

    string(REPLACE ";" "\n" lines "${sources}")
    file(WRITE ${TIRVALD_CATALOGUE_SOURCES_DIR}/${arg_CATALOGUE}.txt "${lines}\n")
endfunction()
