# Checks that clang-tidy, run as the build runs it on each of our sources,
# runs the checks that the tree's .clang-tidy enables, and fails on a
# finding: run on tests/tidy_finding.cpp, which makes one on purpose, from
# the tree, so that it reads the tree's .clang-tidy.
#   cmake -DTIDY=COMMAND|ARGUMENT... -DSOURCE=... -P check_tidy.cmake
cmake_policy(VERSION 3.25)

string(REPLACE "|" ";" tidy "${TIDY}")
string(REPLACE "|" " " shown "${TIDY}")
execute_process(COMMAND ${tidy} ${SOURCE} -- -std=c++17 RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err
)
if(status EQUAL 0)
    message(FATAL_ERROR "${shown}, as the build runs clang-tidy, passes ${SOURCE}, which makes a "
                        "finding on purpose: its findings are not errors, as .clang-tidy's "
                        "WarningsAsErrors and HACKING.md say they are. It said:\n${out}${err}")
elseif(NOT out MATCHES "error: [^\n]*\\[bugprone-integer-division")
    message(FATAL_ERROR "${shown} fails on ${SOURCE} with status ${status}, but not for its "
                        "finding, bugprone-integer-division, as an error:\n${out}${err}"
    )
endif()
# The checks it runs are those that .clang-tidy enables, which a --checks
# of the build's own would narrow or widen.
list(GET tidy 0 program)
execute_process(COMMAND ${tidy} --list-checks ${SOURCE} -- -std=c++17 OUTPUT_VARIABLE run
                ERROR_VARIABLE err
)
execute_process(COMMAND ${program} --list-checks ${SOURCE} -- -std=c++17 OUTPUT_VARIABLE enabled
                ERROR_VARIABLE err
)
if(NOT run STREQUAL enabled OR NOT enabled MATCHES "bugprone-integer-division")
    string(REGEX MATCHALL "[a-z0-9.-]+" run_checks "${run}")
    string(REGEX MATCHALL "[a-z0-9.-]+" enabled_checks "${enabled}")
    set(only_run ${run_checks})
    list(REMOVE_ITEM only_run ${enabled_checks})
    list(REMOVE_ITEM enabled_checks ${run_checks})
    foreach(checks IN ITEMS enabled_checks only_run)
        list(LENGTH ${checks} count)
        list(SUBLIST ${checks} 0 5 ${checks})
        list(JOIN ${checks} " " ${checks})
        set(${checks} "${count}: ${${checks}}")
    endforeach()
    message(FATAL_ERROR "${shown}, as the build runs clang-tidy, does not run the checks that "
                        ".clang-tidy enables: it leaves out ${enabled_checks}..., and adds "
                        "${only_run}... ${err}"
    )
endif()
message(STATUS "${shown} runs the checks that .clang-tidy enables, and fails on the finding of "
               "${SOURCE}, as an error"
)
