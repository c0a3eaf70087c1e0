# Run by cpack as the source package's install script (CPACK_INSTALL_SCRIPTS):
# puts exactly the files of the commit, as git archive gives them, where
# cpack packs from, with the modes git gives them whatever the umask.
get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${destination}")
execute_process(
    COMMAND git -c tar.umask=022 archive --format=tar --output=${destination}.tar HEAD
    WORKING_DIRECTORY "${source_dir}"
    RESULT_VARIABLE failed
    ERROR_VARIABLE why
)
if(failed)
    # Where git itself is missing, the reason is in RESULT_VARIABLE.
    if(NOT failed MATCHES "^[0-9]+$")
        set(why "git cannot run (${failed}); on Debian, install git.")
    endif()
    message(FATAL_ERROR "git cannot archive the commit in ${source_dir}:\n${why}")
endif()
execute_process(
    COMMAND tar --extract --preserve-permissions --file=${destination}.tar
    WORKING_DIRECTORY "${destination}" COMMAND_ERROR_IS_FATAL ANY
)
file(REMOVE "${destination}.tar")
