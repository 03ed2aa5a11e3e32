# The installed game, laid out as the program finds its data file, beside itself:
#
#   <prefix>/lib/vortane/vortane, vortane-data, VORTANE.EXE   the program, the tool, the data
#   <prefix>/bin/vortane, vortane-data                          relative symlinks to those
#   <prefix>/share/applications/io.github.vortane.Vortane.desktop
#   <prefix>/share/metainfo/io.github.vortane.Vortane.metainfo.xml
#   <prefix>/share/icons/hicolor/NxN/apps/io.github.vortane.Vortane.png   16 to 256
#   <prefix>/share/man/man6/vortane.6, vortane-data.6, <prefix>/share/doc/vortane/README.md, LICENSE
#   <prefix>/share/doc/vortane/standin/   the stand-in data set's sources and their README
#
# The program resolves its own path through the symlink, so `vortane` on PATH reads the
# VORTANE.EXE of lib/vortane/ from any directory. The icons are drawn at build time by
# vortane-data from the stand-in data set (also when the build places the player's original data
# file beside the program), and the window takes the 64 × 64 one as its icon.
include(GNUInstallDirs)
# Directories get these whatever the installer's umask (under umask 000 they would be
# world-writable, the program's own among them); files get CMake's own explicit modes.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(VORTANE_INSTALL_PROGRAM_DIR "lib/vortane" CACHE STRING
    "Where vortane, vortane-data and VORTANE.EXE are installed together (relative to the prefix)")
set(VORTANE_APP_ID io.github.vortane.Vortane)
set(VORTANE_ICON_SIZES 16 24 32 48 64 128 256)
set(VORTANE_WINDOW_ICON_SIZE 64)
set(VORTANE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)

# The ship icons, from the stand-in data file.
if(TARGET vortane-data AND NOT CMAKE_CROSSCOMPILING)
  if(VORTANE_LEGACY_FILE AND NOT VORTANE_ORIGINAL)
    set(icon_source ${VORTANE_LEGACY_FILE})
  else()
    set(icon_source ${CMAKE_BINARY_DIR}/generated/standin/VORTANE.EXE)
    file(GLOB_RECURSE standin_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/standin/*)
    add_custom_command(
      OUTPUT ${icon_source}
      COMMAND $<TARGET_FILE:vortane-data> build ${CMAKE_SOURCE_DIR}/data/standin ${icon_source}
      DEPENDS vortane-data ${standin_sources}
      COMMENT "Building the stand-in VORTANE.EXE for the icons")
  endif()
  set(icon_files "")
  set(icon_commands "")
  foreach(size IN LISTS VORTANE_ICON_SIZES)
    set(icon ${VORTANE_ICON_DIR}/${size}x${size}/${VORTANE_APP_ID}.png)
    list(APPEND icon_files ${icon})
    list(APPEND icon_commands
         COMMAND ${CMAKE_COMMAND} -E make_directory ${VORTANE_ICON_DIR}/${size}x${size}
         COMMAND $<TARGET_FILE:vortane-data> icon ${icon_source} ${size} ${icon})
  endforeach()
  add_custom_command(
    OUTPUT ${icon_files}
    ${icon_commands}
    DEPENDS vortane-data ${icon_source}
    COMMENT "Drawing the ship icons")
  add_custom_target(vortane_icons ALL DEPENDS ${icon_files})
  # Whatever builds the program makes all that installing it takes.
  add_dependencies(vortane vortane_icons)

  if(TARGET vortane_host_window)
    set(window_icon ${VORTANE_ICON_DIR}/${VORTANE_WINDOW_ICON_SIZE}x${VORTANE_WINDOW_ICON_SIZE}/${VORTANE_APP_ID}.png)
    set(window_icon_source ${CMAKE_BINARY_DIR}/generated/ship_icon_png.cpp)
    set(embed_script ${CMAKE_SOURCE_DIR}/cmake/embed_bytes_script.cmake)
    add_custom_command(
      OUTPUT ${window_icon_source}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${window_icon} -DSYMBOL=kShipIconPng -DNAMESPACE=host
              -DOUTPUT=${window_icon_source} -P ${embed_script}
      DEPENDS ${window_icon} ${embed_script}
      COMMENT "Embedding the window's icon")
    # The command is this folder's and the library src/'s: a target here runs it before the
    # library is compiled.
    add_custom_target(vortane_window_icon DEPENDS ${window_icon_source})
    add_dependencies(vortane_host_window vortane_window_icon)
    target_sources(vortane_host_window PRIVATE ${window_icon_source})
  endif()

  foreach(size IN LISTS VORTANE_ICON_SIZES)
    install(FILES ${VORTANE_ICON_DIR}/${size}x${size}/${VORTANE_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()

install(TARGETS vortane vortane-data RUNTIME DESTINATION ${VORTANE_INSTALL_PROGRAM_DIR})
if(VORTANE_LEGACY_FILE)
  install(FILES ${VORTANE_LEGACY_FILE} DESTINATION ${VORTANE_INSTALL_PROGRAM_DIR})
endif()

# bin/vortane and bin/vortane-data point into the program's directory by a relative path, so the
# tree can be moved (or staged under DESTDIR) as a whole.
install(CODE "set(vortane_bin_dir \"${CMAKE_INSTALL_BINDIR}\")
set(vortane_program_dir \"${VORTANE_INSTALL_PROGRAM_DIR}\")
set(vortane_dir_permissions \"${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS}\")")
install(CODE [[
  foreach(dir IN ITEMS vortane_bin_dir vortane_program_dir)
    if(NOT IS_ABSOLUTE "${${dir}}")
      set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
    endif()
  endforeach()
  file(RELATIVE_PATH target "${vortane_bin_dir}" "${vortane_program_dir}")
  if(NOT EXISTS "$ENV{DESTDIR}${vortane_bin_dir}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${vortane_bin_dir}")
    file(CHMOD "$ENV{DESTDIR}${vortane_bin_dir}" DIRECTORY_PERMISSIONS ${vortane_dir_permissions})
  endif()
  foreach(program IN ITEMS vortane vortane-data)
    set(link "$ENV{DESTDIR}${vortane_bin_dir}/${program}")
    message(STATUS "Installing: ${link} -> ${target}/${program}")
    file(CREATE_LINK "${target}/${program}" "${link}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
  endforeach()
]])

install(FILES ${CMAKE_SOURCE_DIR}/dist/${VORTANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${VORTANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/docs/vortane.6 ${CMAKE_SOURCE_DIR}/docs/vortane-data.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The stand-in's sources and the README of their language, which vortane-data --help points to:
# `vortane-data build` remakes the data file from a copy of them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/standin/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/standin)
