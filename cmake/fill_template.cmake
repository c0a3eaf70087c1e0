# fill_template(TEMPLATE OUTPUT [OPTION...]): configure_file(TEMPLATE OUTPUT
# @ONLY OPTION...), which stops where TEMPLATE names an @VARIABLE@ that is
# not set, or is empty, where it is filled in: a misspelt name or a value
# not yet computed would otherwise ship as a blank.
# check_template(TEMPLATE TEXT): that check alone, for a template read as
# TEXT and filled in with string(CONFIGURE).

function(check_template template_file template_text)
    string(REGEX MATCHALL "@[A-Za-z_][A-Za-z0-9_]*@" template_names "${template_text}")
    list(REMOVE_DUPLICATES template_names)
    foreach(template_name IN LISTS template_names)
        string(REPLACE "@" "" template_variable "${template_name}")
        if("${${template_variable}}" STREQUAL "")
            cmake_path(NORMAL_PATH template_file)
            message(FATAL_ERROR "${template_file} names ${template_name}, which is not set, or "
                                "is empty, where it is filled in")
        endif()
    endforeach()
endfunction()

# Their own variables' names are theirs alone, so that none hides one of
# the caller's that a template names.
function(fill_template fill_template_input fill_template_output)
    file(READ ${fill_template_input} fill_template_text)
    check_template(${fill_template_input} "${fill_template_text}")
    configure_file(${fill_template_input} ${fill_template_output} @ONLY ${ARGN})
endfunction()
