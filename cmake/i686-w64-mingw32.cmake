# Cross-builds for 32-bit x86 Windows (console programs) with Debian's
# mingw-w64 and runs what it builds under wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(triple i686-w64-mingw32)
# The posix-thread variant: the win32-thread one has no std::mutex, which
# GoogleTest needs.
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static libgcc, libstdc++ and winpthread, so that an exe needs only the DLLs
# that come with Windows; ASLR and DEP stay on; no link time in the header,
# so that the same sources always give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--dynamicbase,--nxcompat,--no-insert-timestamp")
# The static runtime brings its own debug information: a release leaves it out.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Under wine: quiet, in a prefix of the build's own rather than the user's,
# without its offer to install Mono and Gecko, which nothing here needs, and
# in a UTF-8 locale, without which wine cannot decode a path that is not
# ASCII.
# An emulator the user chose (-DCMAKE_CROSSCOMPILING_EMULATOR=...) stays.
find_program(WINE_PROGRAM wine)
if(WINE_PROGRAM AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEPREFIX=${WINE_PREFIX}
        ${WINE_PROGRAM}
    )
endif()
