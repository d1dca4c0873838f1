# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file of a layer includes a header of a layer above it, or when the core includes Qt.
# The layers, lowest first: model <- files <- results <- session; the Qt edge library (qtcodec)
# stands beside them and takes only the code page's table from files; the teacher's language (i18n)
# stands on it and on the core and names what the core finds; the participant's windows (ui) and the
# program (app) stand on the core, and the teacher's editor (editor) on the core, the teacher's
# language, the windows and the tool. Run as: cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "SOURCE_DIR is not a directory: '${SOURCE_DIR}'")
endif()

set(core_layers model files results session)
set(all_folders ${core_layers} qtcodec i18n ui app proctor editor)

# What each folder may include of the others, by folder.
set(allowed_model model)
set(allowed_files model files)
set(allowed_results model files results)
set(allowed_session model files results session)
set(allowed_qtcodec files qtcodec)
set(allowed_i18n ${core_layers} qtcodec i18n)
set(allowed_ui ${core_layers} qtcodec i18n ui)
set(allowed_app ${core_layers} qtcodec i18n ui app)
set(allowed_editor ${core_layers} qtcodec i18n ui editor)

set(violations)
set(checked 0)
foreach(layer IN ITEMS model files results session qtcodec i18n ui app editor)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
    foreach(source IN LISTS sources)
        math(EXPR checked "${checked} + 1")
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
            string(REGEX MATCH "^[^/]+" folder "${header}")
            set(refused FALSE)
            if(header MATCHES "/" AND folder IN_LIST all_folders AND NOT folder IN_LIST allowed_${layer})
                set(refused TRUE)
            elseif(layer IN_LIST core_layers AND header MATCHES "^Q[A-Za-z]*$|^Qt[A-Za-z]*/")
                set(refused TRUE)
            endif()
            if(refused)
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
                list(APPEND violations "${shown}: ${layer} must not include ${header}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()
if(violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "includes against the layers:\n${text}")
endif()
message(STATUS "${checked} files keep to their layers")
