# Cross-builds for 32-bit x86 Windows (console programs) with Debian's
# mingw-w64 and runs what it builds under wine. What the exe itself promises
# (its static runtime, ASLR, DEP, reproducible header) is the project's own
# build, not this file's.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(triple i686-w64-mingw32)
# The posix-thread variant: the win32-thread one has no std::mutex, which
# GoogleTest needs.
find_program(MINGW_CXX_PROGRAM ${triple}-g++-posix)
if(NOT MINGW_CXX_PROGRAM)
    message(FATAL_ERROR "${triple}-g++-posix was not found; the Windows build compiles with it. "
                        "On Debian, install g++-mingw-w64-i686.")
endif()
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs run under wine.sh, written into the build folder: the one place
# that says how wine runs them here. An emulator the user chose
# (-DCMAKE_CROSSCOMPILING_EMULATOR=...) stays.
find_program(WINE_PROGRAM wine)
find_program(WINESERVER_PROGRAM wineserver)
if(WINE_PROGRAM AND WINESERVER_PROGRAM AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
    # Each path is written into the script in single quotes.
    foreach(path WINE_PREFIX WINE_PROGRAM WINESERVER_PROGRAM)
        string(REPLACE "'" [['\'']] quoted "${${path}}")
        set(${path}_QUOTED "'${quoted}'")
    endforeach()
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.sh.in ${CMAKE_BINARY_DIR}/wine.sh @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
    )
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine.sh)
endif()
