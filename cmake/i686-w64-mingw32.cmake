# Cross-builds for 32-bit x86 Windows with Debian's mingw-w64. What the exe
# promises, and how its tests run under wine, is the project's build, not
# this file's: a toolchain file of the user's own gives the same.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(triple i686-w64-mingw32)
# The posix-thread variant: the win32-thread one has no std::mutex, which
# GoogleTest needs.
# Where it is missing, project() stops at it with CMake's own words: a stop
# here would be followed, from CMake 3.31, by errors about make.
find_program(MINGW_CXX_PROGRAM ${triple}-g++-posix)
get_property(told GLOBAL PROPERTY mingw_missing_told)
if(NOT MINGW_CXX_PROGRAM AND NOT told)
    include(${CMAKE_CURRENT_LIST_DIR}/debian_packages.cmake)
    message(WARNING "${triple}-g++-posix was not found; the Windows build compiles with it. "
                    "On Debian, install ${debian_package_MINGW_CXX_PROGRAM}: HACKING.md's "
                    "Windows install line brings it with all that the Windows build's tests "
                    "need.")
    set_property(GLOBAL PROPERTY mingw_missing_told TRUE)
endif()
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
