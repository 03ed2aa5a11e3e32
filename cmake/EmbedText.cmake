# Turns a text file of the source tree into a C++ source defining `extern const char NAME[]`,
# regenerated whenever the text changes.
set(VORTANE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_text_script.cmake)

function(embed_text_file input symbol output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DSYMBOL=${symbol} -DOUTPUT=${output}
            -P ${VORTANE_EMBED_SCRIPT}
    DEPENDS ${input} ${VORTANE_EMBED_SCRIPT}
    COMMENT "Embedding ${input}")
endfunction()
