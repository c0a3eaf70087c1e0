# How the tests of a Windows cross build run its programs: under wine.sh,
# written here, in a 32-bit prefix of the build's own. wine_fixture names
# the fixture that every test under wine requires.

set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
# Each path is written into the script in single quotes.
foreach(path WINE_PREFIX WINE_PROGRAM WINESERVER_PROGRAM)
    string(REPLACE "'" [['\'']] quoted "${${path}}")
    set(${path}_QUOTED "'${quoted}'")
endforeach()
fill_template(${CMAKE_CURRENT_LIST_DIR}/wine.sh.in ${CMAKE_BINARY_DIR}/wine.sh
              FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                               WORLD_READ WORLD_EXECUTE
)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine.sh)

# wine announces a prefix it creates on standard error: made here, the
# build's first run under wine (test discovery) has nothing to say.
if(NOT EXISTS ${WINE_PREFIX}/system.reg)
    set(log ${CMAKE_CURRENT_BINARY_DIR}/wine_prefix.log)
    execute_process(
        COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
        INPUT_FILE /dev/null
        OUTPUT_FILE ${log}
        ERROR_FILE ${log}
        RESULT_VARIABLE failed
    )
    if(failed)
        file(READ ${log} why)
        message(FATAL_ERROR "wine cannot set up its prefix ${WINE_PREFIX}:\n${why}")
    endif()
endif()

# Drive E: is a full disk, where README.txt's reader sends the lines to a
# file: made with the prefix, so that no test writes in it while others run.
set(WINE_FULL_DISK ${CMAKE_BINARY_DIR}/full_disk)
file(MAKE_DIRECTORY ${WINE_FULL_DISK})
file(CREATE_LINK /dev/full ${WINE_FULL_DISK}/lines.txt SYMBOLIC)
file(CREATE_LINK ${WINE_FULL_DISK} ${WINE_PREFIX}/dosdevices/e: SYMBOLIC)

# wine's services start with the first program that wine runs, print to its
# standard error and live as long as the wine server; a server that ends
# between two tests starts them again, on a test's standard error. So the
# suite starts them first, their words in a log, and keeps the server up
# until its last test: two minutes after its last program, and stopped with
# the suite.
add_test(NAME wine_start
         COMMAND sh -c [[
             { "$1" wineserver -k; "$1" wineserver -p120 && "$1" wineboot; } \
                 </dev/null >wine.log 2>&1 || { cat wine.log; exit 1; }]]
                 sh ${CMAKE_CROSSCOMPILING_EMULATOR}
)
# No server to stop is no failure: under ctest --repeat, the first run of
# this one stopped it.
add_test(NAME wine_stop COMMAND sh -c [["$1" wineserver -k || true]] sh
                                ${CMAKE_CROSSCOMPILING_EMULATOR}
)
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
set(wine_fixture FIXTURES_REQUIRED wine)
