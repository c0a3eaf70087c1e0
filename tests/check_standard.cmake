# Checks that the C++ standard that the build asks of a compiler is a floor,
# not a pin: configured with CMAKE_CXX_STANDARD below it, each compile of a
# source of ours asks for the floor or above; configured with one above it,
# for that one or above. Each configure is a build of its own, in WORK_DIR.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DMAKE_PROGRAM=...
#         -DCXX=... -DMINIMUM=17 -DKNOWN=11;14;17;20 -P check_standard.cmake
# KNOWN is the standards that the compiler knows, MINIMUM the build's floor.
cmake_policy(VERSION 3.25)

if(NOT MINIMUM MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the build asks for no C++ standard as a floor: modify_array has no "
                        "cxx_std_ feature, where HACKING.md gives a minimum")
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
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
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
                               "compiled as C++${expected} or later, where the build asks for "
                               "C++${MINIMUM} as a floor, not a pin: ${command}")
        endif()
    endforeach()
    if(ours EQUAL 0)
        message(SEND_ERROR "${build}/compile_commands.json names no compile of a source of ours")
    elseif(wrong EQUAL 0)
        message(STATUS "configured with CMAKE_CXX_STANDARD=${asked}, ${ours} compiles of ours "
                       "ask for C++${expected} or later"
        )
    endif()
endforeach()
