# write_readme_txt(FILE SOURCE...): writes README.txt of the Windows zip, for
# the person who runs the exe in a console: doc/README.txt.in around the
# lesson of README.md, the text between its two marks, with its backquotes
# made single quotes, and after it each SOURCE (a path in the checkout) as
# it is built, indented; all in CRLF line ends, which Notepad shows on
# every Windows.
function(write_readme_txt file)
    set(source_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
    file(READ ${source_dir}/README.md readme)
    if(NOT readme MATCHES "<!-- From here to the end mark[^>]*-->\n(.*)<!-- end of the lesson -->")
        message(FATAL_ERROR "README.md has lost the marks around its lesson")
    endif()
    # Code stays marked, in the quotes that plain text has.
    string(REPLACE "`" "'" lesson "${CMAKE_MATCH_1}")
    set(title "${PROJECT_NAME} ${PROJECT_VERSION}")
    string(REGEX REPLACE "." "=" title_underline "${title}")

    set(code "")
    set(between "")
    foreach(source IN LISTS ARGN)
        file(READ ${source_dir}/${source} text)
        string(REGEX REPLACE "\n([^\n])" "\n    \\1" text "\n${text}")
        string(APPEND code "${between}${source}:\n${text}")
        set(between "\n")
    endforeach()
    string(REGEX REPLACE "\n+$" "" code "${code}")
    set(sources ${ARGN})
    list(TRANSFORM sources PREPEND ${source_dir}/)

    file(READ ${source_dir}/doc/README.txt.in text)
    string(CONFIGURE "${text}" text @ONLY)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${file} "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_dir}/README.md
                                                                   ${source_dir}/doc/README.txt.in
                                                                   ${sources}
    )
endfunction()
