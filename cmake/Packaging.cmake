# SPDX-License-Identifier: GPL-3.0-or-later
# Installation in the freedesktop layout and the Debian package. Every file installed around the
# executables is named here, so that the desktop entry, the AppStream metadata and the MIME type
# keep one id (org.tirvald.Tirvald) in one place.
include(GNUInstallDirs)

set(TIRVALD_APP_ID org.tirvald.Tirvald)
set(TIRVALD_PACKAGE_MAINTAINER "Tirvald developers <tirvald@example.org>"
    CACHE STRING "Name and address for the Maintainer field of the Debian package")

# The executables install themselves where they are built; this adds everything around them.

# The example scripts, readable and packed, as documentation.
file(GLOB example_scripts ${PROJECT_SOURCE_DIR}/examples/*.txt)
install(FILES ${example_scripts} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
if(TARGET tirvald-examples)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        FILES_MATCHING PATTERN "*.tst")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog under Debian's name for a native package's changelog, and the machine-readable
# copyright file.
set(changelog_file ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_file}
    COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${changelog_file}
            -DPACKAGE=${PROJECT_NAME} "-DMAINTAINER=${TIRVALD_PACKAGE_MAINTAINER}"
            -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
    COMMENT "Writing the Debian changelog"
    VERBATIM)
install(FILES ${changelog_file} ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Desktop entry and the application icon: the drawing itself plus pixel sizes for menus and docks.
set(icon_source ${PROJECT_SOURCE_DIR}/src/res/tirvald.svg)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TIRVALD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TIRVALD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The type of test files, named in the desktop entry; the package's triggers rebuild the MIME database.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TIRVALD_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_files)
foreach(size 16 24 32 48 64 128 256)
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/tirvald.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${icon} ${icon_source}
        DEPENDS ${icon_source}
        COMMENT "Rendering the ${size}px icon")
    list(APPEND icon_files ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages, written in scdoc and turned into compressed roff: English in docs/man, and a
# translation of each in a folder named by its language (docs/man/ru), installed under man/LANG.
find_program(SCDOC scdoc REQUIRED)
set(man_files)
file(GLOB man_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.1.scd ${PROJECT_SOURCE_DIR}/docs/man/*/*.1.scd)
foreach(source IN LISTS man_sources)
    get_filename_component(page ${source} NAME_WLE)
    file(RELATIVE_PATH language_folder ${PROJECT_SOURCE_DIR}/docs/man ${source})
    get_filename_component(language_folder ${language_folder} DIRECTORY)
    set(page_folder ${CMAKE_BINARY_DIR}/man/${language_folder})
    set(page_file ${page_folder}/${page}.gz)
    add_custom_command(OUTPUT ${page_file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${page_folder}
        COMMAND ${CMAKE_COMMAND} -DSCDOC=${SCDOC} -DSOURCE=${source} -DOUTPUT=${page_file}
                -P ${PROJECT_SOURCE_DIR}/cmake/RenderManPage.cmake
        DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/RenderManPage.cmake
        COMMENT "Writing the manual page ${language_folder} ${page}")
    list(APPEND man_files ${page_file})
    if(language_folder)
        install(FILES ${page_file} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language_folder}/man1)
    else()
        install(FILES ${page_file} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endforeach()
add_custom_target(release_files ALL DEPENDS ${icon_files} ${man_files} ${changelog_file})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tirvald)
set(CPACK_PACKAGE_VENDOR "Tirvald developers")
set(CPACK_PACKAGE_CONTACT "${TIRVALD_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "timed computer-based tests from scrambled test scripts")
# Lines of at most 79 columns: the control file puts a space in front of each.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tirvald shows the questions of a test script one at a time, each with its\n\
own countdown, collects the participant's answers and writes a result\n\
report, as plain text or scrambled.\n\
.\n\
The package also holds tirvald-tool, which packs, checks and unpacks test\n\
scripts and collects reports into a table.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Russian texts for the standard buttons; the binaries do not link it, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
