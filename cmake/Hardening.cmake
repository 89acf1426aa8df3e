# The distribution's hardening flags (fortify, stack protector, format checks, relro, bindnow)
# for every optimised build, so that the packages are built the way Debian builds its own.
# Taken from dpkg-buildflags as the flags that hardening=+all adds over hardening=-all: the
# optimisation level and debug information stay the build type's. _FORTIFY_SOURCE needs
# optimisation, hence not in Debug builds. Left out where the flags do not belong: Windows and
# cross builds, and sanitized or fuzzing builds (the sanitizers replace fortified functions).
option(VANTREL_HARDENING "Build optimised configurations with the distribution's hardening flags" ON)

function(vantrel_buildflags_difference variable result)
  foreach(features IN ITEMS +all -all)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features}
              ${VANTREL_DPKG_BUILDFLAGS} --get ${variable}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${variable} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(flags_${features} ${flags})
  endforeach()
  list(REMOVE_ITEM flags_+all ${flags_-all})
  set(${result} ${flags_+all} PARENT_SCOPE)
endfunction()

if(VANTREL_HARDENING AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING AND NOT VANTREL_FUZZ
   AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  find_program(VANTREL_DPKG_BUILDFLAGS dpkg-buildflags)
  if(VANTREL_DPKG_BUILDFLAGS)
    vantrel_buildflags_difference(CPPFLAGS _cpp)
    vantrel_buildflags_difference(CXXFLAGS _cxx)
    vantrel_buildflags_difference(LDFLAGS _ld)
    set(_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    add_compile_options("$<${_optimised}:${_cpp};${_cxx}>")
    add_link_options("$<${_optimised}:${_ld}>")
    list(JOIN _cpp " " _shown)
    foreach(part IN LISTS _cxx _ld)
      string(APPEND _shown " ${part}")
    endforeach()
    message(STATUS "Hardening flags for optimised builds: ${_shown}")
    set(VANTREL_HARDENED ON)
  else()
    message(STATUS "dpkg-buildflags not found: built without the distribution's hardening flags")
  endif()
endif()
