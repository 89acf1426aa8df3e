# Builds a Qt 6 project for 64-bit Windows with the distribution's MinGW-w64 (POSIX threads)
# against the Qt for Windows that scripts/build-qt-windows.sh installs:
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-qt6.cmake
# The Qt prefix is VANTREL_QT_WINDOWS, a CMake variable or an environment variable (the scripts
# export it; scripts/lib.sh names the cache it is in by default). Qt's own qt.toolchain.cmake
# does the rest: it loads the MinGW-w64 toolchain Qt was built with (compilers, find root), finds
# Qt for Windows there and the host tools (moc, rcc, uic) in the installed Qt of this system
# (QT_HOST_PATH=/usr).
# Kept in the cache: a later reconfigure (by the build, in another shell) finds the same Qt.
if(NOT VANTREL_QT_WINDOWS)
  set(VANTREL_QT_WINDOWS "$ENV{VANTREL_QT_WINDOWS}" CACHE PATH "Qt for Windows" FORCE)
endif()
# try_compile projects load this file again: hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTREL_QT_WINDOWS)
list(REMOVE_DUPLICATES CMAKE_TRY_COMPILE_PLATFORM_VARIABLES)

if(NOT EXISTS "${VANTREL_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
  message(FATAL_ERROR "No Qt for Windows in \"${VANTREL_QT_WINDOWS}\": set VANTREL_QT_WINDOWS to its folder "
                      "(scripts/build-qt-windows.sh installs it, scripts/lib.sh names the default)")
endif()
# Qt's file names the MinGW-w64 toolchain by the folder Qt was installed into; an install unpacked
# into another folder has it there.
if(NOT QT_CHAINLOAD_TOOLCHAIN_FILE AND EXISTS "${VANTREL_QT_WINDOWS}/lib/cmake/Qt6/mingw-w64-x86_64-posix.cmake")
  set(QT_CHAINLOAD_TOOLCHAIN_FILE "${VANTREL_QT_WINDOWS}/lib/cmake/Qt6/mingw-w64-x86_64-posix.cmake")
endif()
include("${VANTREL_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
