# Builds a Qt 6 project for 64-bit Windows with the distribution's MinGW-w64 (POSIX threads)
# against the Qt for Windows that scripts/build-qt-windows.sh installs:
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-qt6.cmake
# The Qt prefix is VANTREL_QT_WINDOWS (a CMake variable or an environment variable), by default
# /var/cache/vantrel/qt-6.4.2-mingw64. Qt's own qt.toolchain.cmake does the rest: it loads the
# MinGW-w64 toolchain Qt was built with (compilers, find root), finds Qt for Windows there and the
# host tools (moc, rcc, uic) in the installed Qt of this system (QT_HOST_PATH=/usr).
if(NOT VANTREL_QT_WINDOWS)
  if(DEFINED ENV{VANTREL_QT_WINDOWS} AND NOT "$ENV{VANTREL_QT_WINDOWS}" STREQUAL "")
    set(VANTREL_QT_WINDOWS "$ENV{VANTREL_QT_WINDOWS}")
  else()
    set(VANTREL_QT_WINDOWS /var/cache/vantrel/qt-6.4.2-mingw64)
  endif()
endif()
# try_compile projects load this file again: hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTREL_QT_WINDOWS)
list(REMOVE_DUPLICATES CMAKE_TRY_COMPILE_PLATFORM_VARIABLES)

if(NOT EXISTS "${VANTREL_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
  message(FATAL_ERROR "No Qt for Windows in ${VANTREL_QT_WINDOWS}: run scripts/build-qt-windows.sh "
                      "(or set VANTREL_QT_WINDOWS to where it installed Qt)")
endif()
include("${VANTREL_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")

# Where the MinGW runtime DLLs a program needs beside it (libstdc++-6.dll, libgcc_s_seh-1.dll,
# libwinpthread-1.dll) are.
set(VANTREL_MINGW_RUNTIME_DIRS /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
