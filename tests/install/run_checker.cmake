# Runs a checker (COMMAND, a ;-list) and fails when it fails, or, with QUIET set, when it says
# anything at all: desktop-file-validate and groff report warnings and hints yet end with status 0.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(JOIN " " command_line ${COMMAND})
message("${command_line}\n${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "it ended with ${status}")
endif()
if(QUIET AND NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "it ended with 0 but said the above")
endif()
