# Checks that README's layout table names every file under SOURCE_DIR, as `name.*` for a unit
# (any folder before it) or by its whole file name, so that the table stays a map of the tree.
# Build files (CMakeLists.txt) are left out.
# Usage: cmake -DSOURCE_DIR=<src> -DREADME=<README.md> -P check_layout_table.cmake

file(STRINGS "${README}" rows REGEX "^\\| `")
string(JOIN "\n" table ${rows})
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
list(SORT files)
set(missing "")
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME)
  if(name STREQUAL "CMakeLists.txt")
    continue()
  endif()
  string(REGEX REPLACE "\\..*$" "" stem "${name}")
  string(FIND "${table}" "${stem}.*`" unit)
  string(FIND "${table}" "${name}`" whole)
  if(unit LESS 0 AND whole LESS 0)
    list(APPEND missing "${file}")
  endif()
endforeach()

if(missing)
  list(LENGTH missing count)
  string(REPLACE ";" "\n  " text "${missing}")
  message(FATAL_ERROR "README's layout table does not name ${count} file(s) under src/:\n  ${text}")
endif()
list(LENGTH files checked)
message(STATUS "README's layout table names all ${checked} files under src/")
