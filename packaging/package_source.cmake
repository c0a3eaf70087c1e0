# Packs the source package: the files of the commit checked out, as
# committed, with a .sha256 beside it. git archive gives every entry the
# commit's time and, with tar.umask, the same modes whoever packs it.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DNAME=... -DGIT=... -P package_source.cmake

if(NOT EXISTS ${SOURCE_DIR}/.git)
    message(FATAL_ERROR "The source package is made from a git checkout: without git, which "
                        "files in ${SOURCE_DIR} are the sources is not known.")
endif()
if(NOT GIT)
    include(${CMAKE_CURRENT_LIST_DIR}/../cmake/debian_packages.cmake)
    message(FATAL_ERROR "git was not found; it makes the source package. On Debian, install "
                        "${debian_package_GIT_PROGRAM}.")
endif()

set(archive ${NAME}.tar.gz)
# Written aside and renamed, so that a failure leaves no package behind.
execute_process(
    COMMAND ${GIT} -c tar.umask=022 archive --format=tar.gz --prefix=${NAME}/
            --output=${BUILD_DIR}/${archive}.part HEAD
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE failed
    ERROR_VARIABLE why
)
if(failed)
    file(REMOVE ${BUILD_DIR}/${archive}.part)
    message(FATAL_ERROR "git cannot archive the commit in ${SOURCE_DIR}:\n${why}")
endif()
file(RENAME ${BUILD_DIR}/${archive}.part ${BUILD_DIR}/${archive})

file(SHA256 ${BUILD_DIR}/${archive} checksum)
file(WRITE ${BUILD_DIR}/${archive}.sha256 "${checksum}  ${archive}\n")
message(STATUS "Packed ${BUILD_DIR}/${archive}")
