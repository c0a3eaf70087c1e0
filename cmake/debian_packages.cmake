# The Debian package that brings each tool the build looks for: the one
# place of the names that a step which lacks the tool gives. Each is named
# after what looks for the tool: the variable that find_program fills, the
# package that find_package finds, GoogleTest's sources, or man, which the
# manual page's check looks for itself. README.md and HACKING.md tell a
# developer to install them; .ci/check_missing_tools.sh asks dpkg which
# package brings each tool, and checks the messages against its answer.
set(debian_package_GIT_PROGRAM git)
set(debian_package_GTest libgtest-dev)
# The sources that a cross build compiles GoogleTest from, which
# libgtest-dev brings too.
set(debian_package_GTEST_SOURCE_DIR googletest)
set(debian_package_MAN_PROGRAM man-db)
set(debian_package_MINGW_CXX_PROGRAM g++-mingw-w64-i686-posix)
set(debian_package_TMUX_PROGRAM tmux)
set(debian_package_WINE_PROGRAM wine)
# wine32 is of the i386 architecture, which apt knows once
# dpkg --add-architecture i386 and apt-get update have run.
set(debian_package_WINE32_LOADER wine32:i386)
set(debian_package_CLANG_TIDY_PROGRAM clang-tidy)
set(debian_package_XMLLINT_PROGRAM libxml2-utils)
set(debian_package_ZIP_PROGRAM zip)
