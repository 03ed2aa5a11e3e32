# Turns a file into a C++ source defining `extern const unsigned char SYMBOL[]` and
# `extern const std::size_t SYMBOLSize` (its length) in namespace NAMESPACE.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; edit that file's source instead.\n"
                     "#include <cstddef>\n\n"
                     "namespace ${NAMESPACE} {\n"
                     "extern const unsigned char ${SYMBOL}[];\n"
                     "extern const std::size_t ${SYMBOL}Size;\n"
                     "const unsigned char ${SYMBOL}[] = {\n    ${bytes}\n};\n"
                     "const std::size_t ${SYMBOL}Size = sizeof ${SYMBOL};\n"
                     "}  // namespace ${NAMESPACE}\n")
