# Writes the manual page from its template, dated by the time the release
# bears. It runs at each install, not at the configure or in the build, so
# that a commit made since moves the date, as it moves the package's.
#   cmake -DTEMPLATE=... -DOUTPUT=... -DPROJECT_NAME=... -DPROJECT_VERSION=...
#         -DPROJECT_DESCRIPTION=... -DLINES=... -Dstatus_written=...
#         -Dstatus_write_error=... -Dwrite_error=...
#         [-DGIT_PROGRAM=...] -P manual_page.cmake
# LINES is the file of the lines that the program prints; the rest is how it
# ends, as CMakeLists.txt states it.

include(${CMAKE_CURRENT_LIST_DIR}/fill_template.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)
# Where the time is in error, the package stops; the page, which every
# install writes, takes the time of CMakeLists.txt.
source_date_epoch(epoch)
epoch_date(${epoch} page_date)
# As roff reads them: a backslash is an escape, and a line that begins with
# a dot or a quote is a request.
file(READ ${LINES} lines)
string(REPLACE "\\" "\\e" lines "${lines}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" lines "${lines}")
string(REGEX REPLACE "\n$" "" lines "${lines}")
# The write error up to its REASON, made here: -D drops the space it ends in.
string(REPLACE "NAME" "${PROJECT_NAME}" write_error_before_reason "${write_error}")
string(REGEX REPLACE "REASON$" "" write_error_before_reason "${write_error_before_reason}")
string(TOUPPER "${PROJECT_NAME}" title)
# The description, as the summary that a NAME line gives, in lower case.
string(SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 first)
string(SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 rest)
string(TOLOWER "${first}" first)
set(summary "${first}${rest}")
# Written only where it changed, so that an install finds nothing new.
fill_template(${TEMPLATE} ${OUTPUT})
