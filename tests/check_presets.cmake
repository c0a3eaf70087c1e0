# Checks what HACKING.md says of the presets, on CMakePresets.json: that
# every configure preset but the one it names makes warnings errors, the
# compiler's (CMAKE_COMPILE_WARNING_AS_ERROR) and CMake's own (its errors
# of dev and deprecated), itself or through the presets it inherits, and
# that the one it names does not; and that its table of the presets has a
# row for each, whose Debug or Release build is the one that the preset
# and its build preset make, and which names `clang++` where the preset's
# compiler is, and a sanitizer or clang-tidy only where the preset asks for
# it; and that a workflow that packs tests every package after.
#   cmake -DSOURCE_DIR=... -P check_presets.cmake
cmake_policy(VERSION 3.25)

file(READ ${SOURCE_DIR}/HACKING.md hacking)
string(REGEX REPLACE "[ \n]+" " " hacking "${hacking}")
if(NOT hacking MATCHES "Every preset but `([a-z-]+)` makes warnings errors, the compiler's and CMake's own")
    message(FATAL_ERROR "HACKING.md does not say which presets make warnings errors")
endif()
set(exception ${CMAKE_MATCH_1})

file(READ ${SOURCE_DIR}/CMakePresets.json json)
string(JSON count LENGTH "${json}" configurePresets)
math(EXPR last "${count} - 1")
# setting(VARIABLE NAME PATH...): the JSON value at PATH in the configure
# preset NAME, or else in the first of those it inherits that has one.
function(setting variable name)
    foreach(index RANGE ${last})
        string(JSON preset GET "${json}" configurePresets ${index})
        string(JSON this GET "${preset}" name)
        if(NOT this STREQUAL name)
            continue()
        endif()
        string(JSON value ERROR_VARIABLE missing GET "${preset}" ${ARGN})
        if(NOT missing)
            set(${variable} "${value}" PARENT_SCOPE)
            return()
        endif()
        string(JSON inherits ERROR_VARIABLE none GET "${preset}" inherits)
        if(NOT none)
            # A string or a list, of which the first that sets it wins.
            string(JSON kind TYPE "${preset}" inherits)
            if(kind STREQUAL "ARRAY")
                string(JSON parents LENGTH "${inherits}")
                math(EXPR parents "${parents} - 1")
                foreach(parent RANGE ${parents})
                    string(JSON parent_name GET "${inherits}" ${parent})
                    setting(value ${parent_name} ${ARGN})
                    if(NOT value STREQUAL "")
                        set(${variable} "${value}" PARENT_SCOPE)
                        return()
                    endif()
                endforeach()
            else()
                setting(value ${inherits} ${ARGN})
                set(${variable} "${value}" PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    set(${variable} "" PARENT_SCOPE)
endfunction()

# The presets that a user may choose: those not hidden.
set(presets "")
foreach(index RANGE ${last})
    string(JSON name GET "${json}" configurePresets ${index} name)
    string(JSON hidden ERROR_VARIABLE visible GET "${json}" configurePresets ${index} hidden)
    if(NOT hidden STREQUAL "ON")
        list(APPEND presets ${name})
    endif()
endforeach()

foreach(name IN LISTS presets)
    setting(compiler ${name} cacheVariables CMAKE_COMPILE_WARNING_AS_ERROR)
    setting(dev ${name} errors dev)
    setting(deprecated ${name} errors deprecated)
    set(made "${compiler}|${dev}|${deprecated}")
    if(name STREQUAL exception)
        if(NOT made STREQUAL "||")
            message(SEND_ERROR "The preset ${name}, which HACKING.md says does not, makes warnings "
                               "errors: ${made}")
        endif()
    elseif(NOT made STREQUAL "ON|ON|ON")
        message(SEND_ERROR "The preset ${name} does not make warnings errors, the compiler's "
                           "(CMAKE_COMPILE_WARNING_AS_ERROR ${compiler}) and CMake's own (dev "
                           "${dev}, deprecated ${deprecated}), as HACKING.md says every preset "
                           "but ${exception} does")
    else()
        message(STATUS "The preset ${name} makes warnings errors")
    endif()
endforeach()

# The table, under its heading "| preset | what it is |": a row
# "| `NAME` | WHAT |" for each preset that is not hidden.
file(READ ${SOURCE_DIR}/HACKING.md text)
if(NOT text MATCHES "\n\\| preset \\| what it is \\|\n\\|---\\|---\\|\n((\\|[^\n]*\n)+)")
    message(FATAL_ERROR "HACKING.md has no table of the presets, headed | preset | what it is |")
endif()
string(REGEX REPLACE "\n$" "" rows "${CMAKE_MATCH_1}")
string(REPLACE ";" "," rows "${rows}")
string(REPLACE "\n" ";" rows "${rows}")
set(listed "")
foreach(row IN LISTS rows)
    if(row MATCHES "^\\| `([a-z-]+)` \\| (.*) \\|$")
        set(row_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        list(APPEND listed ${CMAKE_MATCH_1})
    endif()
endforeach()
string(JSON build_count LENGTH "${json}" buildPresets)
math(EXPR build_last "${build_count} - 1")
foreach(name IN LISTS presets)
    if(NOT name IN_LIST listed)
        message(SEND_ERROR "HACKING.md's table of the presets has no row for the preset ${name}")
        continue()
    endif()
    setting(type ${name} cacheVariables CMAKE_BUILD_TYPE)
    set(configuration "")
    foreach(build RANGE ${build_last})
        string(JSON build_name GET "${json}" buildPresets ${build} name)
        if(build_name STREQUAL name)
            string(JSON configuration ERROR_VARIABLE none GET "${json}" buildPresets ${build}
                   configuration
            )
        endif()
    endforeach()
    if(row_${name} MATCHES "(Debug|Release) build")
        set(said ${CMAKE_MATCH_1})
        if(NOT type STREQUAL said OR NOT configuration STREQUAL said)
            message(SEND_ERROR "HACKING.md says the preset ${name} is a ${said} build, but it sets "
                               "CMAKE_BUILD_TYPE [${type}] and its build preset the configuration "
                               "[${configuration}]: ${row_${name}}")
        endif()
    endif()
    setting(compiler ${name} cacheVariables CMAKE_CXX_COMPILER)
    string(FIND "${row_${name}}" "`clang++`" names_clang)
    if(NOT names_clang EQUAL -1 AND NOT compiler STREQUAL "clang++")
        message(SEND_ERROR "HACKING.md says the preset ${name} builds with clang++, but its "
                           "compiler is [${compiler}]: ${row_${name}}")
    endif()
    # A row that gives the width of the preset's processor, "32-bit", gives
    # the one that its toolchain file names.
    if(row_${name} MATCHES "([0-9]+)-bit")
        set(said_bits ${CMAKE_MATCH_1})
        setting(toolchain ${name} toolchainFile)
        string(REPLACE "\${sourceDir}" "${SOURCE_DIR}" toolchain "${toolchain}")
        set(processor "")
        if(EXISTS "${toolchain}")
            file(STRINGS "${toolchain}" processor REGEX "^set\\(CMAKE_SYSTEM_PROCESSOR ")
            string(REGEX REPLACE "^set\\(CMAKE_SYSTEM_PROCESSOR ([^)]*)\\)$" "\\1" processor
                                 "${processor}"
            )
        endif()
        if(processor MATCHES "^([xX]86|i[3-6]86)$")
            set(bits 32)
        elseif(processor MATCHES "^(x86_64|AMD64|amd64|aarch64|ARM64|arm64)$")
            set(bits 64)
        else()
            set(bits "")
        endif()
        if(NOT bits STREQUAL said_bits)
            message(SEND_ERROR "HACKING.md says the preset ${name} is a ${said_bits}-bit build, but "
                               "its toolchain file [${toolchain}] names the processor "
                               "[${processor}]: ${row_${name}}")
        endif()
    endif()
    # A row that gives the preset as another's build, "the `clang` build",
    # names the preset that it inherits.
    if(row_${name} MATCHES "the `([a-z-]+)` build")
        set(base_preset ${CMAKE_MATCH_1})
        setting(inherits ${name} inherits)
        if(NOT inherits STREQUAL base_preset AND NOT inherits MATCHES "\"${base_preset}\"")
            message(SEND_ERROR "HACKING.md says the preset ${name} is the ${base_preset} build, but "
                               "it inherits [${inherits}]: ${row_${name}}")
        endif()
    endif()
    # Each sanitizer that the row names is one that the preset's flags ask
    # for, and so is clang-tidy.
    setting(flags ${name} cacheVariables CMAKE_CXX_FLAGS)
    foreach(sanitizer IN ITEMS AddressSanitizer=address UndefinedBehaviorSanitizer=undefined)
        string(REPLACE "=" ";" sanitizer ${sanitizer})
        list(GET sanitizer 0 named)
        list(GET sanitizer 1 option)
        string(FIND "${row_${name}}" "${named}" names_it)
        if(NOT names_it EQUAL -1 AND NOT flags MATCHES "(^| )-fsanitize=([a-z,]+,)?${option}(,| |$)")
            message(SEND_ERROR "HACKING.md says the preset ${name} builds under ${named}, but its "
                               "CMAKE_CXX_FLAGS [${flags}] do not ask for -fsanitize=${option}: "
                               "${row_${name}}")
        endif()
    endforeach()
    setting(tidy ${name} cacheVariables CMAKE_CXX_CLANG_TIDY)
    string(FIND "${row_${name}}" "clang-tidy" names_tidy)
    if(NOT names_tidy EQUAL -1 AND tidy STREQUAL "")
        message(SEND_ERROR "HACKING.md says the preset ${name} runs clang-tidy, but it sets no "
                           "CMAKE_CXX_CLANG_TIDY: ${row_${name}}")
    endif()
endforeach()

# A workflow that packs runs the packages' tests after it: its test preset
# leaves none of them out, by a label or a name.
include(${CMAKE_CURRENT_LIST_DIR}/packing_workflows.cmake)
packing_workflows(packing "${json}")
string(JSON test_presets LENGTH "${json}" testPresets)
math(EXPR test_last "${test_presets} - 1")
foreach(entry IN LISTS packing)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 workflow)
    list(GET entry 1 tested)
    if(tested STREQUAL "")
        message(SEND_ERROR "the workflow ${workflow} packs, and runs no tests after it")
        continue()
    endif()
    foreach(test RANGE ${test_last})
        string(JSON test_name GET "${json}" testPresets ${test} name)
        string(JSON exclude ERROR_VARIABLE none GET "${json}" testPresets ${test} filter exclude)
        string(JSON include_name ERROR_VARIABLE none GET "${json}" testPresets ${test} filter include name)
        if(test_name STREQUAL tested AND (exclude OR include_name))
            message(SEND_ERROR "the workflow ${workflow} packs, but its test preset ${tested} leaves "
                               "tests out, so that the packages' may not run: exclude [${exclude}], "
                               "include name [${include_name}]")
        endif()
    endforeach()
endforeach()
