# Checks the include lines of every file under SOURCE_DIR against the layering of the tree:
#  - core folders depend only downwards: runtime, qdas, lang, config, host, capture, output, entry,
#    app;
#  - a forms/ folder includes core folders and the forms/ folders of its own subsystem or the
#    ones before it in the same order (config/forms, entry/forms, app/forms);
#  - no file outside a forms/ folder includes a widget header (any header of QtWidgets, a
#    generated ui_*.h, or a forms/ header);
#  - the program's folder (vantrel/, the composition root that builds the QApplication) sits on
#    top: it may include every core and forms/ folder and widget headers, and nothing includes it.
# Usage: cmake -DSOURCE_DIR=<src> [-DQT_WIDGETS_DIR=<QtWidgets include dir>] -P check_includes.cmake

set(order runtime qdas lang config host capture output entry app)
set(top vantrel)
list(JOIN order " -> " order_text)
string(APPEND order_text " -> ${top}")

# Widget headers: every class header of QtWidgets (taken from the installed module when known),
# and a few always.
set(widget_headers QtWidgets QWidget QDialog QMainWindow QMessageBox QApplication QFileDialog)
if(QT_WIDGETS_DIR AND IS_DIRECTORY "${QT_WIDGETS_DIR}")
  file(GLOB installed RELATIVE "${QT_WIDGETS_DIR}" "${QT_WIDGETS_DIR}/Q*")
  foreach(name IN LISTS installed)
    if(NOT name MATCHES "\\.")
      list(APPEND widget_headers "${name}")
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES widget_headers)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(faults "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  list(FIND order "${folder}" rank)
  set(forms FALSE)
  if(folder STREQUAL top)
    # Above every layer, and like a form free to use widgets and forms.
    list(LENGTH order rank)
    set(forms TRUE)
  elseif(rank LESS 0)
    list(APPEND faults "${file}: folder '${folder}' is not one of the layers (${order_text})")
    continue()
  endif()
  if(file MATCHES "(^|/)forms/")
    set(forms TRUE)
  endif()

  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" target "${line}")
    string(REGEX MATCH "^[^/]+" first "${target}")
    string(REGEX MATCH "[^/]+$" last "${target}")
    set(target_forms FALSE)
    if(target MATCHES "(^|/)forms/")
      set(target_forms TRUE)
    endif()
    # A widget header: QtWidgets/..., a class header of QtWidgets, or a form's generated Ui.
    set(widget FALSE)
    if(first STREQUAL "QtWidgets" OR last MATCHES "^ui_.*\\.h$")
      set(widget TRUE)
    else()
      list(FIND widget_headers "${target}" found)
      if(found GREATER_EQUAL 0)
        set(widget TRUE)
      endif()
    endif()

    if(NOT forms AND (widget OR target_forms))
      list(APPEND faults "${file}: includes the widget header ${target}, but only forms/ folders may")
      continue()
    endif()
    if(target MATCHES "(^|/)\\.\\.(/|$)")
      list(APPEND faults "${file}: includes ${target} by a relative path; name its folder instead")
      continue()
    endif()
    if(first STREQUAL top AND target MATCHES "/" AND NOT folder STREQUAL top)
      list(APPEND faults "${file}: includes ${target} from ${top}/, the program's folder, which nothing includes")
      continue()
    endif()
    list(FIND order "${first}" target_rank)
    if(target_rank LESS 0 OR NOT target MATCHES "/")
      continue()  # Qt, the standard library, the platform, generated headers
    endif()
    # Core files look down the core order; forms look down the order of forms/ folders and
    # may use any core folder.
    if(target_rank GREATER rank AND (NOT forms OR target_forms))
      list(APPEND faults "${file}: includes ${target} from ${first}/, which sits above ${folder}/ (order: ${order_text})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n  " text "${faults}")
  message(FATAL_ERROR "${count} include(s) break the layering:\n  ${text}")
endif()
list(LENGTH files checked)
message(STATUS "Includes follow the layer order in ${checked} files")
