# Checks that each compile of a source of ours, as the build's
# compile_commands.json gives it, has the warnings that CMakeLists.txt sets
# for every target, where the compiler is a GNU-style front end: one that
# defines __GNUC__, as g++, clang++ and mingw-w64's g++ do, and clang-cl,
# which the flags do not suit, does not.
#   cmake -DCOMMANDS=... -DSOURCE_DIR=... -DWARNINGS=FLAG;FLAG... -P check_warnings.cmake
cmake_policy(VERSION 3.25)

file(READ ${COMMANDS} json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
set(ours 0)
set(checked 0)
set(gnu_style "")
foreach(index RANGE ${last})
    string(JSON file GET "${json}" ${index} file)
    string(JSON command GET "${json}" ${index} command)
    string(FIND "${file}" "${SOURCE_DIR}/" at)
    file(RELATIVE_PATH source ${SOURCE_DIR} ${file})
    if(NOT at EQUAL 0 OR NOT source MATCHES "^(src|examples|tests)/")
        continue()
    endif()
    math(EXPR ours "${ours} + 1")
    separate_arguments(arguments UNIX_COMMAND "${command}")
    list(GET arguments 0 compiler)
    if(gnu_style STREQUAL "")
        execute_process(COMMAND ${compiler} -dM -E -x c++ /dev/null OUTPUT_VARIABLE macros
                        RESULT_VARIABLE status ERROR_VARIABLE errors
        )
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${compiler} -dM -E fails, with status ${status}:\n${errors}")
        endif()
        if(macros MATCHES "#define __GNUC__ ")
            set(gnu_style TRUE)
        else()
            set(gnu_style FALSE)
            message(STATUS "${compiler} is no GNU-style front end: it defines no __GNUC__")
        endif()
    endif()
    if(NOT gnu_style)
        continue()
    endif()
    math(EXPR checked "${checked} + 1")
    foreach(warning IN LISTS WARNINGS)
        if(NOT warning IN_LIST arguments)
            message(SEND_ERROR "${source} is compiled without ${warning}, which CMakeLists.txt "
                               "sets for every target: ${command}")
        endif()
    endforeach()
endforeach()
if(ours EQUAL 0)
    message(SEND_ERROR "${COMMANDS} names no compile of a source of ours")
endif()
message(STATUS "${checked} compiles of ours have the warnings")
