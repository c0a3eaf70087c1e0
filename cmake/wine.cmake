# How the tests of a Windows cross build run its programs: under
# CMAKE_CROSSCOMPILING_EMULATOR where the user chose one, else under
# wine.sh, written here, in a 32-bit prefix of the build's own. wine_fixture
# names the fixture that every test under wine requires.

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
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
            set(advice "")
            if(why MATCHES "wine32")
                list(JOIN debian_package_WINE_PROGRAM " " packages)
                string(CONCAT advice "The prefix is 32-bit, which takes Debian's 32-bit wine: "
                              "install ${packages} after dpkg --add-architecture i386 and "
                              "apt-get update."
                )
            endif()
            message(FATAL_ERROR "wine cannot set up its prefix ${WINE_PREFIX}:\n${why}\n${advice}")
        endif()
    endif()
else()
    # An emulator of the user's own runs in the prefix and with the settings
    # it chooses, which env -i would take from it. Where it is wine itself,
    # its server is the wineserver beside it.
    message(STATUS "${PROJECT_NAME}.empty_environment is left out: env -i would take from "
                   "${CMAKE_CROSSCOMPILING_EMULATOR} the prefix and the locale it runs in")
    set(emulator_needs_its_environment TRUE)
    list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator)
    get_filename_component(emulator_name ${emulator} NAME)
    # find_program leaves a variable that is already set as it is, even to
    # nothing: the search comes first.
    if(emulator_name STREQUAL "wine")
        find_program(emulator_path ${emulator} NO_CACHE)
        get_filename_component(emulator_dir "${emulator_path}" DIRECTORY)
        find_program(wineserver wineserver HINTS ${emulator_dir} NO_CACHE)
    endif()
    if(NOT wineserver)
        set(wineserver "")
    endif()
endif()

# wine's services start with the first program that wine runs, print to its
# standard error and live as long as the wine server. So the suite starts
# them first, their words in a log, with a server that ends two minutes
# after its last program; the build's own server is stopped with the suite.
if(WINE_PREFIX)
    add_test(NAME wine_start
             COMMAND sh -c [[
                 { "$1" wineserver -k; "$1" wineserver -p120 && "$1" wineboot; } \
                     </dev/null >wine.log 2>&1 || { cat wine.log; exit 1; }]]
                     sh ${CMAKE_CROSSCOMPILING_EMULATOR}
    )
    # No server to stop is no failure: under ctest --repeat, the first run
    # of this one stopped it.
    add_test(NAME wine_stop COMMAND sh -c [["$1" wineserver -k || true]] sh
                                    ${CMAKE_CROSSCOMPILING_EMULATOR}
    )
    set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
else()
    # A server already running keeps the persistence it has, which -p cannot
    # change. One that ends within five seconds, such as the one that test
    # discovery started, would end between two tests, and its successor's
    # start speak on a test's standard error: it is replaced. One that does
    # not, such as this suite's of a run before, is taken to last.
    add_test(NAME wine_start
             COMMAND sh -c [[
                 server=$1
                 shift
                 {
                     if [ -n "$server" ] && ! "$server" -p120 2>/dev/null &&
                         timeout 5 "$server" -w; then
                         "$server" -p120
                     fi
                     "$@" wineboot
                 } </dev/null >wine.log 2>&1 || { cat wine.log; exit 1; }]]
                     sh "${wineserver}" ${CMAKE_CROSSCOMPILING_EMULATOR}
    )
endif()
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
set(wine_fixture FIXTURES_REQUIRED wine)
