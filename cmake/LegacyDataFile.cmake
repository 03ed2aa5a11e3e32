# Places the data file beside the program and fixes the checksum the loader expects:
#  - VORTANE_ORIGINAL names the player's own VORTANE.EXE: it is copied, its checksum expected;
#  - otherwise vortane-data builds the stand-in data set into VORTANE.EXE and its checksum is
#    expected;
#  - VORTANE_EXPECTED_CHECKSUM, when set, overrides the checksum either way.
# Defines VORTANE_CHECKSUM_SOURCE, the generated source that holds the checksum.
set(VORTANE_LEGACY_FILE ${CMAKE_BINARY_DIR}/VORTANE.EXE)
set(VORTANE_CHECKSUM_SOURCE ${CMAKE_BINARY_DIR}/generated/expected_checksum.cpp)
set(VORTANE_STANDIN_DIR ${CMAKE_SOURCE_DIR}/data/standin)
set(checksum_script ${CMAKE_SOURCE_DIR}/cmake/write_checksum_source.cmake)

if(VORTANE_ORIGINAL)
  if(NOT EXISTS ${VORTANE_ORIGINAL})
    message(FATAL_ERROR "VORTANE_ORIGINAL: no file ${VORTANE_ORIGINAL}")
  endif()
  add_custom_command(
    OUTPUT ${VORTANE_LEGACY_FILE}
    COMMAND ${CMAKE_COMMAND} -E copy ${VORTANE_ORIGINAL} ${VORTANE_LEGACY_FILE}
    DEPENDS ${VORTANE_ORIGINAL}
    COMMENT "Placing the original VORTANE.EXE beside the program")
elseif(TARGET vortane-data AND EXISTS ${VORTANE_STANDIN_DIR})
  file(GLOB_RECURSE standin_sources CONFIGURE_DEPENDS ${VORTANE_STANDIN_DIR}/*)
  add_custom_command(
    OUTPUT ${VORTANE_LEGACY_FILE}
    COMMAND $<TARGET_FILE:vortane-data> build ${VORTANE_STANDIN_DIR} ${VORTANE_LEGACY_FILE}
    DEPENDS vortane-data ${standin_sources}
    COMMENT "Building the stand-in VORTANE.EXE")
else()
  set(VORTANE_LEGACY_FILE "")
endif()

if(VORTANE_LEGACY_FILE)
  add_custom_target(vortane_legacy_file DEPENDS ${VORTANE_LEGACY_FILE})
endif()

if(NOT VORTANE_EXPECTED_CHECKSUM STREQUAL "")
  add_custom_command(
    OUTPUT ${VORTANE_CHECKSUM_SOURCE}
    COMMAND ${CMAKE_COMMAND} -DVALUE=${VORTANE_EXPECTED_CHECKSUM} -DOUTPUT=${VORTANE_CHECKSUM_SOURCE}
            -P ${checksum_script}
    DEPENDS ${checksum_script}
    COMMENT "Expected checksum ${VORTANE_EXPECTED_CHECKSUM}")
elseif(VORTANE_LEGACY_FILE)
  add_custom_command(
    OUTPUT ${VORTANE_CHECKSUM_SOURCE}
    COMMAND ${CMAKE_COMMAND} -DFILE=${VORTANE_LEGACY_FILE} -DTOOL=$<TARGET_FILE:vortane-data>
            -DOUTPUT=${VORTANE_CHECKSUM_SOURCE} -P ${checksum_script}
    DEPENDS ${VORTANE_LEGACY_FILE} vortane-data ${checksum_script}
    COMMENT "Expected checksum of ${VORTANE_LEGACY_FILE}")
else()
  # No data file and no tool yet: a file whose data block is all zeros has checksum 0.
  add_custom_command(
    OUTPUT ${VORTANE_CHECKSUM_SOURCE}
    COMMAND ${CMAKE_COMMAND} -DVALUE=0 -DOUTPUT=${VORTANE_CHECKSUM_SOURCE} -P ${checksum_script}
    DEPENDS ${checksum_script})
endif()
