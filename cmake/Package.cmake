# The Debian package of the install, made by `cpack -G DEB` in a build configured with /usr as
# its prefix and games/ for the links to the programs, as Debian keeps games (scripts/package.sh
# does both): what `cmake --install` lays out, stripped, with the
# dependencies dpkg-shlibdeps finds for the two programs, and, as Debian asks of every package,
# the manual page compressed and a copyright file and changelog in the documentation directory
# (cmake/deb_finish_script.cmake adds those to the staged tree).
set(VORTANE_PACKAGE_MAINTAINER "The Vortane v2 developers <vortane@users.noreply.github.com>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VORTANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade space shoot-'em-up from the DOS days")
# Lines of at most 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Vortane v2 is a faithful re-creation of an MS-DOS arcade shoot-'em-up: 42"
       "rounds of alien formations and warp rounds on a 160 x 100, 16-colour screen,"
       "with PC-speaker sound. It runs on a small emulated IBM PC of its own, with a"
       "virtual clock, so that a game played by hand can be recorded and replayed"
       "exactly."
       ""
       "It comes with a free stand-in of the original game's data file, drawn for"
       "this project, so nothing has to be fetched.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(VORTANE_DEB_FINISH ${CMAKE_BINARY_DIR}/deb_finish.cmake)
file(READ ${CMAKE_SOURCE_DIR}/dist/${VORTANE_APP_ID}.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"${PROJECT_VERSION}\" date=\"([0-9-]+)\"" release
       "${metainfo}")
if(release)
  set(release_date ${CMAKE_MATCH_1})
else()
  # The package's changelog takes today's date (SOURCE_DATE_EPOCH's, when set) until the release
  # is listed.
  string(TIMESTAMP release_date "%Y-%m-%d" UTC)
  message(WARNING "the metainfo lists no release ${PROJECT_VERSION}; the package's changelog "
                  "gives it ${release_date}")
endif()
file(WRITE ${VORTANE_DEB_FINISH}
     "set(VORTANE_VERSION \"${PROJECT_VERSION}\")\n"
     "set(VORTANE_RELEASE_DATE \"${release_date}\")\n"
     "set(VORTANE_MAINTAINER \"${VORTANE_PACKAGE_MAINTAINER}\")\n"
     "set(VORTANE_COPYRIGHT \"${CMAKE_SOURCE_DIR}/dist/debian/copyright\")\n"
     "set(VORTANE_DOC_DIR \"${CMAKE_INSTALL_DOCDIR}\")\n"
     "set(VORTANE_MAN_DIR \"${CMAKE_INSTALL_MANDIR}\")\n"
     "include(\"${CMAKE_SOURCE_DIR}/cmake/deb_finish_script.cmake\")\n")
set(CPACK_PRE_BUILD_SCRIPTS ${VORTANE_DEB_FINISH})

include(CPack)
