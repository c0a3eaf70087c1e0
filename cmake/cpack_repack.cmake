# Run by cpack once it made a package (CPACK_POST_BUILD_SCRIPTS). cpack adds
# an archive's entries in the order the file system lists them, which
# differs from one file system to another, and adds none at all where the
# build's path holds a [, which it reads as a pattern. Each archive is made
# again, sorted, from the files cpack gathered. Its times are
# SOURCE_DATE_EPOCH's, as cpack_config.cmake set it.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(create cf)
    set(format --format=zip)
elseif(CPACK_GENERATOR STREQUAL "TGZ")
    set(create czf)
    set(format --format=gnutar)
else()
    return()
endif()

# The folder's own name is no pattern, whatever it holds.
string(REGEX REPLACE "([[*?])" "[\\1]" folder "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE "${CPACK_TOPLEVEL_DIRECTORY}"
     "${folder}/*"
)
if(NOT entries)
    message(FATAL_ERROR "Nothing to pack in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
list(SORT entries)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE "${package}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E tar ${create} "${package}" ${format} -- ${entries}
        WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY
    )
endforeach()
