# write_readme_txt(FILE LINES SOURCE...): writes README.txt of the Windows
# zip, for the person who runs the exe in a console: doc/README.txt.in with
# the lines that the program prints, read from the file LINES, the lesson
# of README.md, the text between its two marks, with its backquotes made
# single quotes, and after it each SOURCE (a path in the checkout) as it is
# built, indented; all in CRLF line ends, which Notepad shows on every
# Windows. How the program ends and the licence's name are the caller's,
# as CMakeLists.txt states them. The check of README.txt reads the marks
# and the indentation from here.
include(${CMAKE_CURRENT_LIST_DIR}/fill_template.cmake)

set(readme_lesson_begin "<!-- From here to the end mark")
set(readme_lesson_end "<!-- end of the lesson -->")
set(readme_code_indent "    ")

function(write_readme_txt file lines_file)
    set(source_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
    file(READ ${source_dir}/README.md readme)
    string(FIND "${readme}" "${readme_lesson_begin}" begin)
    string(FIND "${readme}" "${readme_lesson_end}" end)
    if(begin EQUAL -1 OR end LESS begin)
        message(FATAL_ERROR "README.md has lost the marks around its lesson")
    endif()
    string(SUBSTRING "${readme}" ${begin} -1 lesson)
    # The lesson begins on the line after the comment that the mark opens.
    string(REGEX REPLACE "^[^>]*-->\n" "" lesson "${lesson}")
    string(FIND "${lesson}" "${readme_lesson_end}" end)
    string(SUBSTRING "${lesson}" 0 ${end} lesson)
    # Code stays marked, in the quotes that plain text has.
    string(REPLACE "`" "'" lesson "${lesson}")
    set(exe ${PROJECT_NAME}.exe)
    set(title "${PROJECT_NAME} ${PROJECT_VERSION}")
    string(REGEX REPLACE "." "=" title_underline "${title}")

    file(READ ${lines_file} program_lines)
    string(REGEX REPLACE "\n+$" "" program_lines "${program_lines}")
    string(REPLACE "\n" "\n${readme_code_indent}" program_lines
                   "${readme_code_indent}${program_lines}"
    )

    set(code "")
    set(between "")
    foreach(source IN LISTS ARGN)
        file(READ ${source_dir}/${source} text)
        string(REGEX REPLACE "\n([^\n])" "\n${readme_code_indent}\\1" text "\n${text}")
        string(APPEND code "${between}${source}:\n${text}")
        set(between "\n")
    endforeach()
    string(REGEX REPLACE "\n+$" "" code "${code}")
    set(sources ${ARGN})
    list(TRANSFORM sources PREPEND ${source_dir}/)

    file(READ ${source_dir}/doc/README.txt.in text)
    check_template(${source_dir}/doc/README.txt.in "${text}")
    string(CONFIGURE "${text}" text @ONLY)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${file} "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_dir}/README.md
                                                                   ${source_dir}/doc/README.txt.in
                                                                   ${sources}
    )
endfunction()
