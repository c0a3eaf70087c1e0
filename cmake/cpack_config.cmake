# Read by cpack before each package it makes (CPACK_PROJECT_CONFIG_FILE).

get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
# Only a checkout of our own is asked: a source package unpacked inside
# someone else's repository must not take that repository's commit or files.
set(in_git_checkout FALSE)
if(EXISTS "${source_dir}/.git")
    set(in_git_checkout TRUE)
endif()

# The same commit gives the same archive: every entry bears the commit's
# time, unless the builder chose one. Without git (a source package), the
# files bear it, as the source package and git archive stamp them.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    if(in_git_checkout)
        execute_process(
            COMMAND git log -1 --format=%ct
            WORKING_DIRECTORY "${source_dir}"
            OUTPUT_VARIABLE epoch
            OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE failed
            ERROR_VARIABLE why
        )
        if(failed)
            message(FATAL_ERROR "git cannot tell the time of the commit in ${source_dir}, which "
                                "the archive's entries bear; set SOURCE_DATE_EPOCH to choose one."
                                "\n${why}")
        endif()
    else()
        file(TIMESTAMP "${source_dir}/CMakeLists.txt" epoch "%s" UTC)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
elseif(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '$ENV{SOURCE_DATE_EPOCH}', not a count of seconds.")
endif()
# A zip entry's time is local time.
set(ENV{TZ} UTC)

# The source package (only its configuration names directories to pack)
# holds exactly the files of the commit: not uncommitted changes, files git
# does not track, build trees, wine's prefix in one of them, or earlier
# packages. cpack would copy a directory by a pattern made of its path,
# which a [ in it breaks; an install script of ours puts the files in place.
if(CPACK_INSTALLED_DIRECTORIES)
    if(NOT in_git_checkout)
        message(FATAL_ERROR "The source package is made from a git checkout: without git, which "
                            "files in ${source_dir} are the sources is not known.")
    endif()
    set(CPACK_INSTALLED_DIRECTORIES "")
    set(CPACK_INSTALL_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/cpack_commit.cmake")
endif()
