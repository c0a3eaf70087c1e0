# source_date_epoch(VARIABLE): the time, in seconds since 1970, that what
# the project makes bears (the archives' entries, the manual page's date),
# so that the same commit gives the same bytes: SOURCE_DATE_EPOCH where the
# builder set it, else the commit's time, as GIT_PROGRAM tells it, else, in
# a tree without git such as one unpacked from the source package, the time
# of CMakeLists.txt, which that package stamps with the commit's. Where
# SOURCE_DATE_EPOCH is no count of seconds, or git cannot tell the commit's
# time, VARIABLE_ERROR says why, and VARIABLE is CMakeLists.txt's time all
# the same: what must not be released can still be built.
#
# Only a checkout of our own is asked: a source package unpacked inside
# someone else's repository must not take that repository's commit.
function(source_date_epoch variable)
    get_filename_component(source_dir "${CMAKE_CURRENT_FUNCTION_LIST_DIR}" DIRECTORY)
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    set(why "")
    if(NOT epoch STREQUAL "")
        if(NOT epoch MATCHES "^[0-9]+$")
            set(why "SOURCE_DATE_EPOCH is '${epoch}', not a count of seconds.")
            set(epoch "")
        endif()
    elseif(EXISTS "${source_dir}/.git" AND NOT GIT_PROGRAM)
        include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/debian_packages.cmake)
        string(CONCAT why "git was not found; it tells the time of the commit. On Debian, "
                      "install ${debian_package_GIT_PROGRAM}.")
    elseif(EXISTS "${source_dir}/.git")
        execute_process(
            COMMAND ${GIT_PROGRAM} log -1 --format=%ct
            WORKING_DIRECTORY "${source_dir}"
            OUTPUT_VARIABLE epoch
            OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE failed
            ERROR_VARIABLE why
        )
        if(failed)
            set(epoch "")
            string(PREPEND why "git cannot tell the time of the commit in ${source_dir}:\n")
        endif()
    endif()
    if(epoch STREQUAL "")
        file(TIMESTAMP "${source_dir}/CMakeLists.txt" epoch "%s" UTC)
    endif()
    set(${variable} "${epoch}" PARENT_SCOPE)
    set(${variable}_ERROR "${why}" PARENT_SCOPE)
endfunction()

# epoch_date(EPOCH VARIABLE): EPOCH as a date, YYYY-MM-DD in UTC.
# string(TIMESTAMP) formats no other time than now or SOURCE_DATE_EPOCH, so
# the builder's own SOURCE_DATE_EPOCH is set aside meanwhile: an empty one
# left behind would fail every compile of clang 16 and later.
function(epoch_date epoch variable)
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
    string(TIMESTAMP date "%Y-%m-%d" UTC)
    if(saved STREQUAL "")
        unset(ENV{SOURCE_DATE_EPOCH})
    else()
        set(ENV{SOURCE_DATE_EPOCH} "${saved}")
    endif()
    set(${variable} "${date}" PARENT_SCOPE)
endfunction()
