# Checks that fill_template (cmake/fill_template.cmake), which fills in every
# template of the build, stops where a template names a variable that is
# not set, or is empty, and names it; and fills in one that is set, and
# leaves a shell's ${...} as it is. Each case runs in a CMake of its own,
# in WORK_DIR, since the stop ends it.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P check_templates.cmake
cmake_policy(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# A name of capitals, small letters, a digit and an underscore, as the
# templates' names are, so that a pattern which misses any one of them fails.
# And a shell's ${...}, which a template of a script holds, and which only
# @...@ filling leaves as it is.
set(shell_text [[as a shell has it: ${Main_elements3} ${1-}]])
file(WRITE ${WORK_DIR}/template.in "elements @Main_elements3@ of main\n${shell_text}\n")
# Each case: its name, what it sets, and whether it stops.
set(cases "not_set||stops" "empty|set(Main_elements3 \"\")|stops" "set|set(Main_elements3 \"5 7 11\")|fills")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 setting)
    list(GET case 2 expected)
    # The paths come as variables, whatever characters they hold.
    file(WRITE ${WORK_DIR}/${name}.cmake
         "include(\"\${FILL_TEMPLATE}\")\n${setting}\n"
         "fill_template(\"\${TEMPLATE}\" \"\${OUTPUT}\")\n"
    )
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DFILL_TEMPLATE=${SOURCE_DIR}/cmake/fill_template.cmake
                -DTEMPLATE=${WORK_DIR}/template.in -DOUTPUT=${WORK_DIR}/${name}.out -P
                ${WORK_DIR}/${name}.cmake
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output
    )
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(expected STREQUAL "stops")
        if(status EQUAL 0 OR EXISTS ${WORK_DIR}/${name}.out)
            message(SEND_ERROR "a template that names @Main_elements3@, ${name}, is filled in: "
                               "fill_template must stop where a value would ship as a blank")
        elseif(NOT output MATCHES "names @Main_elements3@, which is not set, or is empty")
            message(SEND_ERROR "a template that names @Main_elements3@, ${name}, stops without "
                               "naming it: ${output}")
        else()
            message(STATUS "a template that names @Main_elements3@, ${name}, stops, naming it")
        endif()
    else()
        set(filled "")
        if(EXISTS ${WORK_DIR}/${name}.out)
            file(READ ${WORK_DIR}/${name}.out filled)
        endif()
        if(NOT status EQUAL 0 OR NOT filled STREQUAL "elements 5 7 11 of main\n${shell_text}\n")
            message(SEND_ERROR "a template that names @Main_elements3@, set, is not filled in at "
                               "its @...@ alone, leaving [${shell_text}] as it is (status "
                               "${status}): [${filled}] ${output}")
        else()
            message(STATUS "a template that names @Main_elements3@, set, is filled in")
        endif()
    endif()
endforeach()
