# The project's details, in one place: the About box, `--version`, the manual pages, the
# package's control fields, its copyright file and the AppStream metadata all take them from
# here. A packager sets QUENLITH_MAINTAINER (and QUENLITH_HOMEPAGE) on the cmake command line.
set(QUENLITH_MAINTAINER "Quenlith developers <developers@quenlith.org>"
    CACHE STRING "The package's maintainer, as Debian's Maintainer field: Name <address>")
set(QUENLITH_HOMEPAGE "https://quenlith.org" CACHE STRING "The project's web page")
set(QUENLITH_LICENSE_SPDX "GPL-3.0-or-later")
set(QUENLITH_LICENSE_NAME "GNU General Public License, version 3 or later")
set(QUENLITH_COPYRIGHT "2026 Quenlith developers")
set(QUENLITH_SUMMARY "Enter children's speech samples in IPA, in KT's files")
string(REGEX REPLACE "^[^<]*<([^>]*)>.*$" "\\1" QUENLITH_CONTACT_ADDRESS "${QUENLITH_MAINTAINER}")

configure_file(${CMAKE_SOURCE_DIR}/cmake/project_info.cpp.in
               ${CMAKE_BINARY_DIR}/generated/project_info.cpp @ONLY)

# Debian's short name of the licence, and the desktop's id of the program (reverse DNS).
set(QUENLITH_LICENSE_DEBIAN "GPL-3+")
set(QUENLITH_APPSTREAM_ID "org.quenlith.Quenlith")
