# SPDX-License-Identifier: GPL-3.0-or-later
# Run as a script: installs BUILD_DIR into PREFIX, then checks what a user finds there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "installing into ${PREFIX} failed: ${result}")
endif()

# The windowed programs are there only in a build that makes them.
set(programs bin/tirvald-tool)
set(desktop_entries ${APP_ID})
if(WITH_GUI)
    list(APPEND programs bin/tirvald bin/tirvald-proctor bin/tirvald-editor)
    list(APPEND desktop_entries ${APP_ID}Editor)
endif()
list(TRANSFORM desktop_entries PREPEND share/applications/ OUTPUT_VARIABLE desktop_files)
list(TRANSFORM desktop_files APPEND .desktop)
foreach(file
        ${programs}
        ${desktop_files}
        share/metainfo/${APP_ID}.metainfo.xml
        share/mime/packages/${APP_ID}.xml
        share/doc/tirvald/changelog.gz
        share/doc/tirvald/copyright
        share/icons/hicolor/scalable/apps/tirvald.svg
        share/icons/hicolor/48x48/apps/tirvald.png
        share/icons/hicolor/256x256/apps/tirvald.png
        share/man/man1/tirvald.1.gz
        share/man/man1/tirvald-tool.1.gz
        share/man/ru/man1/tirvald.1.gz
        share/man/ru/man1/tirvald-tool.1.gz
        share/man/man1/tirvald-proctor.1.gz
        share/man/man1/tirvald-editor.1.gz
        share/man/ru/man1/tirvald-proctor.1.gz
        share/man/ru/man1/tirvald-editor.1.gz
        share/doc/tirvald/examples/demo.txt
        share/doc/tirvald/examples/demo.tst)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "${file} is not installed")
    endif()
endforeach()

execute_process(COMMAND ${PREFIX}/bin/tirvald-tool --version
    RESULT_VARIABLE result OUTPUT_VARIABLE version_output)
if(NOT result EQUAL 0 OR NOT version_output MATCHES "tirvald-tool ${VERSION}")
    message(FATAL_ERROR "tirvald-tool --version gave ${result}: ${version_output}")
endif()

execute_process(COMMAND ${PREFIX}/bin/tirvald-tool check ${PREFIX}/share/doc/tirvald/examples/demo.tst
    RESULT_VARIABLE result OUTPUT_VARIABLE check_output ERROR_VARIABLE check_errors)
if(NOT result EQUAL 0 OR NOT check_output MATCHES "questions: 12")
    message(FATAL_ERROR "check of the installed demo gave ${result}: ${check_output}${check_errors}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    foreach(entry IN LISTS desktop_entries)
        execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/${entry}.desktop
            RESULT_VARIABLE result OUTPUT_VARIABLE problems ERROR_VARIABLE problems)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "the desktop entry ${entry} does not validate: ${problems}")
        endif()
    endforeach()
endif()

# The MIME type of test files: the database built from the installed file gives *.tst that type, and
# the desktop entry opens it.
find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
    execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${PREFIX}/share/mime
        RESULT_VARIABLE result OUTPUT_VARIABLE problems ERROR_VARIABLE problems)
    file(STRINGS ${PREFIX}/share/mime/globs2 globs REGEX "application/x-tirvald-test")
    if(NOT result EQUAL 0 OR NOT globs MATCHES "application/x-tirvald-test:\\*\\.tst")
        message(FATAL_ERROR "the MIME type of test files is not built: ${result} ${problems} ${globs}")
    endif()
    file(STRINGS ${PREFIX}/share/mime/globs2 globs REGEX "text/x-tirvald-script")
    file(STRINGS ${PREFIX}/share/mime/subclasses subclasses REGEX "text/x-tirvald-script")
    if(NOT globs MATCHES "text/x-tirvald-script:\\*\\.tvs" OR NOT subclasses MATCHES "text/x-tirvald-script text/plain")
        message(FATAL_ERROR "the MIME type of readable scripts is not built: ${globs} ${subclasses}")
    endif()
endif()
file(STRINGS ${PREFIX}/share/applications/${APP_ID}.desktop mime_types REGEX "^MimeType=")
if(NOT mime_types MATCHES "^MimeType=application/x-tirvald-test")
    message(FATAL_ERROR "the desktop entry names no MIME type of test files: ${mime_types}")
endif()
