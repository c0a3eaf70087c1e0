# Run by cpack once it made a package (CPACK_POST_BUILD_SCRIPTS). cpack adds
# a zip's entries in the order the file system lists them, which differs
# from one file system to another; the zip is made again, sorted. Its times
# are SOURCE_DATE_EPOCH's, as cpack_config.cmake set it.
if(CPACK_GENERATOR STREQUAL "ZIP")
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
            COMMAND "${CMAKE_COMMAND}" -E tar cf "${package}" --format=zip -- ${entries}
            WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY
        )
    endforeach()
endif()
