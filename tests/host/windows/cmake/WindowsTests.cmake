# What the Windows test programs built on their own share after their project() (the bridge's
# tests here, orvane-sim's COM tests in tests/hostsim/windows): C++20, one output folder, the
# compiler cache, the dispatch bridge and the COM kit, GoogleTest from its sources and the
# launcher of the host processes they talk to.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
if(NOT MSVC)
  add_compile_options(-Wall -Wextra -Wpedantic)
endif()
find_program(VANTREL_CCACHE ccache)
if(VANTREL_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VANTREL_CCACHE})
endif()

get_filename_component(VANTREL_ROOT ${CMAKE_CURRENT_LIST_DIR}/../../../.. ABSOLUTE)
add_subdirectory(${VANTREL_ROOT}/src/host/windows winbridge)

# GoogleTest from its sources (Debian: the googletest package's /usr/src/googletest).
set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)

add_library(vantrel_hostprocess STATIC ${VANTREL_ROOT}/tests/host/windows/support/hostprocess.cpp)
target_include_directories(vantrel_hostprocess PUBLIC ${VANTREL_ROOT}/tests/host/windows/support)
target_compile_definitions(vantrel_hostprocess PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)

# A test program: linked statically with MinGW-w64 (no runtime DLLs beside it); on Windows
# `ctest` runs it, here the scripts run it under Wine.
enable_testing()
function(vantrel_windows_test name test)
  if(MINGW)
    target_link_options(${name} PRIVATE -static)
  endif()
  add_test(NAME ${test} COMMAND ${name})
endfunction()
