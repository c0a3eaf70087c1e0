# Read by cpack before each package it makes (CPACK_PROJECT_CONFIG_FILE).

include("${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake")
get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)

# The same commit gives the same archive: every entry bears its time.
source_date_epoch(epoch)
if(epoch STREQUAL "")
    message(FATAL_ERROR "${epoch_ERROR}\nThe archive's entries bear that time; set "
                        "SOURCE_DATE_EPOCH to choose one.")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
# A zip entry's time is local time.
set(ENV{TZ} UTC)

# The source package (only its configuration names directories to pack)
# holds exactly the files of the commit: not uncommitted changes, files git
# does not track, build trees, wine's prefix in one of them, or earlier
# packages. cpack would copy a directory by a pattern made of its path,
# which a [ in it breaks; an install script of ours puts the files in place.
if(CPACK_INSTALLED_DIRECTORIES)
    if(NOT EXISTS "${source_dir}/.git")
        message(FATAL_ERROR "The source package is made from a git checkout: without git, which "
                            "files in ${source_dir} are the sources is not known.")
    endif()
    set(CPACK_INSTALLED_DIRECTORIES "")
    set(CPACK_INSTALL_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/cpack_commit.cmake")
    return()
endif()

# A package of the program is a release: optimized and stripped, never a
# Debug or untyped build under the release's name. A multi-config build
# names its configuration to cpack (-C, or a package preset's).
if(CPACK_BUILD_CONFIG)
    set(configuration "${CPACK_BUILD_CONFIG}")
else()
    set(configuration "${CPACK_ARRAY_DEMO_BUILD_TYPE}")
endif()
if(NOT configuration STREQUAL "Release")
    message(FATAL_ERROR "The package is packed from a Release build, not '${configuration}': "
                        "configure with -DCMAKE_BUILD_TYPE=Release, or give cpack -C Release.")
endif()
