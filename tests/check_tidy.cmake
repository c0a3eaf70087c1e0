# Checks that clang-tidy, run as the build runs it on each of our sources,
# fails on a finding: run on tests/tidy_finding.cpp, which makes one on
# purpose, from the tree, so that it reads the tree's .clang-tidy.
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
message(STATUS "${shown} fails on the finding of ${SOURCE}, as an error")
