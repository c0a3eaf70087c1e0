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
        )
        if(failed)
            message(FATAL_ERROR "git cannot tell the time of the commit in ${source_dir}, which "
                                "the archive's entries bear; set SOURCE_DATE_EPOCH to choose one.")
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
# holds the files git tracks and nothing else: not build trees, wine's
# prefix in one of them, or earlier packages. cpack packs a copy of just
# those files, their modes made the same whatever the umask of the checkout.
if(CPACK_INSTALLED_DIRECTORIES)
    if(NOT in_git_checkout)
        message(FATAL_ERROR "The source package is made from a git checkout: without git, which "
                            "files in ${source_dir} are the sources is not known.")
    endif()
    set(tracked "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/tracked")
    file(REMOVE_RECURSE "${tracked}")
    file(MAKE_DIRECTORY "${tracked}")
    execute_process(
        COMMAND sh -c [[git ls-files -z | xargs -0 -r cp -P --parents -t "$1" -- && chmod -R a+rX,go-w "$1"]]
                sh "${tracked}"
        WORKING_DIRECTORY "${source_dir}"
        RESULT_VARIABLE failed
    )
    if(failed)
        message(FATAL_ERROR "The files git tracks in ${source_dir} cannot be copied for packing.")
    endif()
    set(CPACK_INSTALLED_DIRECTORIES "${tracked};/")
    # Whatever git tracks is packed, an editor's .swp file included.
    set(CPACK_IGNORE_FILES "")
endif()
