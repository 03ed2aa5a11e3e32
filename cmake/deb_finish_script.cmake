# Run by CPack on the staged tree, before it packs it: the manual pages compressed, as Debian
# keeps them, and the package's copyright file and changelog beside the README.
file(GLOB_RECURSE staged_man_pages "${CPACK_TEMPORARY_DIRECTORY}/*/${VORTANE_MAN_DIR}/man6/vortane.6")
list(LENGTH staged_man_pages found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "the staged tree in ${CPACK_TEMPORARY_DIRECTORY} holds ${found} vortane.6")
endif()
cmake_path(GET staged_man_pages PARENT_PATH man6)
list(APPEND staged_man_pages "${man6}/vortane-data.6")
cmake_path(GET man6 PARENT_PATH man)
string(REGEX REPLACE "/${VORTANE_MAN_DIR}$" "" prefix "${man}")
set(doc "${prefix}/${VORTANE_DOC_DIR}")

# gzip -n: no name or time in the header, so the same tree packs to the same bytes.
function(compress file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endfunction()
foreach(page IN LISTS staged_man_pages)
  compress("${page}")
endforeach()

file(COPY_FILE "${VORTANE_COPYRIGHT}" "${doc}/copyright")
# The package is the project's own release: its changelog is that of a native package.
execute_process(COMMAND date -u -R -d "${VORTANE_RELEASE_DATE} 12:00" OUTPUT_VARIABLE when
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "date cannot read ${VORTANE_RELEASE_DATE}")
endif()
file(WRITE "${doc}/changelog"
     "vortane (${VORTANE_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${VORTANE_VERSION}; see README.md.\n\n"
     " -- ${VORTANE_MAINTAINER}  ${when}\n")
compress("${doc}/changelog")
# The licence's text is in the copyright file's reference to the system's common licences.
file(REMOVE "${doc}/LICENSE")
file(CHMOD "${doc}/copyright" "${doc}/changelog.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
     WORLD_READ)
