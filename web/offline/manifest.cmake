# Writes the page's service worker, offline.js, from offline.js.in: the build it serves named by
# a hash of the page's files, and each file's SHA-256, which the worker checks as it keeps them.
#   cmake -DWEB_DIR=<the page's folder> -DTEMPLATE=<offline.js.in> -P manifest.cmake
# WEB_DIR holds the files; every file in it but offline.js itself and screenshots is kept.
if(NOT WEB_DIR OR NOT TEMPLATE)
  message(FATAL_ERROR "manifest.cmake: WEB_DIR and TEMPLATE are needed")
endif()
file(GLOB files RELATIVE ${WEB_DIR} LIST_DIRECTORIES false ${WEB_DIR}/*)
list(REMOVE_ITEM files offline.js)
list(SORT files)
set(entries)
set(all_hashes)
foreach(name ${files})
  file(SHA256 ${WEB_DIR}/${name} hash)
  list(APPEND entries "\"${name}\": \"${hash}\"")
  string(APPEND all_hashes "${name} ${hash}\n")
endforeach()
list(JOIN entries ",\n  " VORTANE_OFFLINE_FILES)
string(SHA256 build_hash "${all_hashes}")
string(SUBSTRING ${build_hash} 0 16 VORTANE_OFFLINE_BUILD)
configure_file(${TEMPLATE} ${WEB_DIR}/offline.js @ONLY)
