# Checks what a configure of a user's own, without a preset, makes of each
# compile of a source of ours: the C++ standard that the build asks of a
# compiler is a floor, not a pin, so that configured with CMAKE_CXX_STANDARD
# below it, each compile asks for the floor or above, and with one above
# it, for that one or above; and warnings are not errors, as they are not in
# the release preset, which asks for them no more than such a configure.
# Each configure is a build of its own, in WORK_DIR, without the flags or
# the toolchain file that the environment may give.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DMAKE_PROGRAM=...
#         -DCXX=... -DMINIMUM=17 -DKNOWN=11;14;17;20 -P check_plain_configure.cmake
# KNOWN is the standards that the compiler knows, MINIMUM the build's floor.
cmake_policy(VERSION 3.25)

if(NOT MINIMUM MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the build asks for no C++ standard as a floor: modify_array gives "
                        "what uses it no cxx_std_ feature (INTERFACE_COMPILE_FEATURES), where "
                        "HACKING.md gives a minimum")
endif()
set(below "")
set(above "")
foreach(standard IN LISTS KNOWN)
    if(standard LESS MINIMUM)
        set(below ${standard})
    elseif(standard GREATER MINIMUM AND above STREQUAL "")
        set(above ${standard})
    endif()
endforeach()

foreach(asked IN ITEMS ${below} ${above})
    if(asked LESS MINIMUM)
        set(expected ${MINIMUM})
    else()
        set(expected ${asked})
    endif()
    set(build ${WORK_DIR}/${asked})
    file(REMOVE_RECURSE ${build})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=CMAKE_TOOLCHAIN_FILE
                ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
                -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CXX}
                -DCMAKE_CXX_STANDARD=${asked} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
                -DBUILD_TESTING=OFF
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output
    )
    if(NOT status EQUAL 0)
        message(SEND_ERROR "configured with CMAKE_CXX_STANDARD=${asked}, the build does not "
                           "configure (status ${status}):\n${output}")
        continue()
    endif()
    file(READ ${build}/compile_commands.json json)
    string(JSON count LENGTH "${json}")
    math(EXPR last "${count} - 1")
    set(ours 0)
    set(wrong 0)
    foreach(index RANGE ${last})
        string(JSON file GET "${json}" ${index} file)
        string(JSON command GET "${json}" ${index} command)
        file(RELATIVE_PATH source ${SOURCE_DIR} ${file})
        if(NOT source MATCHES "^(src|examples)/")
            continue()
        endif()
        math(EXPR ours "${ours} + 1")
        if(NOT command MATCHES " -std=c\\+\\+([0-9]+) " OR CMAKE_MATCH_1 LESS expected)
            math(EXPR wrong "${wrong} + 1")
            message(SEND_ERROR "configured with CMAKE_CXX_STANDARD=${asked}, ${source} is not "
                               "compiled as ISO C++${expected} or later (-std=c++N, without GNU's "
                               "extensions), where the build asks for C++${MINIMUM} as a floor, "
                               "not a pin: ${command}")
        endif()
        separate_arguments(arguments UNIX_COMMAND "${command}")
        if("-Werror" IN_LIST arguments)
            math(EXPR wrong "${wrong} + 1")
            message(SEND_ERROR "configured without CMAKE_COMPILE_WARNING_AS_ERROR, as the release "
                               "preset is, ${source} is compiled with -Werror, where HACKING.md "
                               "says that the release preset does not make warnings errors: "
                               "${command}")
        endif()
    endforeach()
    if(ours EQUAL 0)
        message(SEND_ERROR "${build}/compile_commands.json names no compile of a source of ours")
    elseif(wrong EQUAL 0)
        message(STATUS "configured with CMAKE_CXX_STANDARD=${asked}, ${ours} compiles of ours "
                       "ask for C++${expected} or later, and none makes warnings errors"
        )
    endif()
endforeach()
