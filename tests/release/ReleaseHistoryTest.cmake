# SPDX-License-Identifier: GPL-3.0-or-later
# Run as a script: the releases of the AppStream file METAINFO are those of CHANGELOG, newest
# first with the same dates, and the newest is the project's VERSION.
file(READ ${CHANGELOG} changelog)
file(READ ${METAINFO} metainfo)
string(REGEX MATCHALL "\n## \\[[0-9][^]]*\\] - [0-9-]+" headings "${changelog}")
string(REGEX MATCHALL "<release version=\"[^\"]+\" date=\"[^\"]+\"" entries "${metainfo}")

set(changelog_releases)
foreach(heading IN LISTS headings)
    string(REGEX REPLACE "\n## \\[([^]]+)\\] - (.+)" "\\1 \\2" release "${heading}")
    list(APPEND changelog_releases "${release}")
endforeach()
set(metainfo_releases)
foreach(entry IN LISTS entries)
    string(REGEX REPLACE "<release version=\"([^\"]+)\" date=\"([^\"]+)\"" "\\1 \\2" release "${entry}")
    list(APPEND metainfo_releases "${release}")
endforeach()

if(NOT changelog_releases)
    message(FATAL_ERROR "${CHANGELOG} names no release")
endif()
if(NOT changelog_releases STREQUAL metainfo_releases)
    message(FATAL_ERROR "releases differ:\n  ${CHANGELOG}: ${changelog_releases}\n  ${METAINFO}: ${metainfo_releases}")
endif()
list(GET changelog_releases 0 newest)
if(NOT newest MATCHES "^${VERSION} ")
    message(FATAL_ERROR "the newest release in ${CHANGELOG} is ${newest}, the project's version is ${VERSION}")
endif()
