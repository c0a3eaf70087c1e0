# Packs a Release build's install in one folder, as its release archive with
# a .sha256 beside it. The same commit gives the same bytes whoever packs it:
# entries sorted, owned by no one, with normalized modes and one time.
#   cmake -DBUILD_DIR=... -DCONFIG=... -DNAME=... -DKIND=tarball|zip [-DGIT_PROGRAM=...]
#         [-DZIP=...] -DADVICE=... -P package.cmake

if(NOT CONFIG STREQUAL "Release")
    message(FATAL_ERROR "A package is made from a Release build only, and this one is "
                        "'${CONFIG}'. ${ADVICE}")
endif()
# The time is the one of the commit being packed, read now: a commit made
# since the configure moves it.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/source_date_epoch.cmake)
source_date_epoch(EPOCH)
if(NOT EPOCH_ERROR STREQUAL "")
    message(FATAL_ERROR "${EPOCH_ERROR}\nThe package's entries and its manual page bear that "
                        "time; set SOURCE_DATE_EPOCH to choose one.")
endif()

# The install writes the manual page, which then bears the same time.
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})

set(staging ${BUILD_DIR}/package_staging)
file(REMOVE_RECURSE ${staging})
if(KIND STREQUAL "tarball")
    set(strip --strip)
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --config Release --prefix ${staging}/${NAME}
            ${strip}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY
)

if(KIND STREQUAL "tarball")
    set(archive ${NAME}.tar.gz)
    execute_process(
        COMMAND tar --create --file=${BUILD_DIR}/${NAME}.tar --format=gnu --sort=name --owner=0
                --group=0 --numeric-owner --mtime=@${EPOCH} --mode=u=rwX,go=rX -C ${staging}
                ${NAME}
        COMMAND_ERROR_IS_FATAL ANY
    )
    execute_process(COMMAND gzip --no-name --force ${BUILD_DIR}/${NAME}.tar
                    COMMAND_ERROR_IS_FATAL ANY
    )
else()
    if(NOT ZIP)
        include(${CMAKE_CURRENT_LIST_DIR}/../cmake/debian_packages.cmake)
        message(FATAL_ERROR "zip was not found; it makes the package. On Debian, install "
                            "${debian_package_ZIP_PROGRAM}.")
    endif()
    set(archive ${NAME}.zip)
    # zip stores each entry's mode and its time, in local time, as the file
    # has them, and adds entries in the order it is given them. -X leaves out
    # the owner.
    execute_process(
        COMMAND find ${NAME}
        WORKING_DIRECTORY ${staging}
        OUTPUT_VARIABLE entries
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY
    )
    string(REPLACE "\n" ";" entries "${entries}")
    list(SORT entries)
    set(ENV{TZ} UTC)
    file(REMOVE ${BUILD_DIR}/${archive})
    execute_process(COMMAND chmod u=rwX,go=rX ${entries} WORKING_DIRECTORY ${staging}
                    COMMAND_ERROR_IS_FATAL ANY
    )
    execute_process(COMMAND touch -h -d @${EPOCH} ${entries} WORKING_DIRECTORY ${staging}
                    COMMAND_ERROR_IS_FATAL ANY
    )
    execute_process(
        COMMAND ${ZIP} -X -q ${BUILD_DIR}/${archive} ${entries}
        WORKING_DIRECTORY ${staging} COMMAND_ERROR_IS_FATAL ANY
    )
endif()
file(REMOVE_RECURSE ${staging})

file(SHA256 ${BUILD_DIR}/${archive} checksum)
file(WRITE ${BUILD_DIR}/${archive}.sha256 "${checksum}  ${archive}\n")
message(STATUS "Packed ${BUILD_DIR}/${archive}")
