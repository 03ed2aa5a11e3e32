file(READ ${INPUT} text)
# A raw string literal cannot hold its own closing delimiter; the delimiter is chosen so that no
# data file would contain it.
string(FIND "${text}" ")EMBEDDED_TEXT\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the embedding delimiter")
endif()
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; edit that file instead.\n")
file(APPEND ${OUTPUT} "extern const char ${SYMBOL}[];\n")
file(APPEND ${OUTPUT} "const char ${SYMBOL}[] = R\"EMBEDDED_TEXT(${text})EMBEDDED_TEXT\";\n")
