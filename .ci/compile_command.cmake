# Prints, one to a line, every command that compile_commands.json in BUILD
# gives for SOURCE, read as JSON, so that no quoting in a path can hide a
# flag or fake one; fails where there is none.
#   cmake -DBUILD=DIR -DSOURCE=/absolute/path.cpp -P compile_command.cmake

file(READ "${BUILD}/compile_commands.json" database)
string(JSON count LENGTH "${database}")
set(found FALSE)
if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON file GET "${database}" ${index} file)
        if("${file}" STREQUAL "${SOURCE}")
            string(JSON command GET "${database}" ${index} command)
            execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${command}")
            set(found TRUE)
        endif()
    endforeach()
endif()
if(NOT found)
    message(FATAL_ERROR "${BUILD}/compile_commands.json has no command for ${SOURCE}")
endif()
