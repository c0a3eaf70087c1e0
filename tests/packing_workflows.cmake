# packing_workflows(VARIABLE JSON): the workflow presets of CMakePresets.json,
# read as JSON, that pack (one of their build steps builds the target
# package), each as NAME|TEST, TEST the test preset of the last test step
# after the packing, or none.
# Run as a script, it prints each such NAME on a line of its own:
#   cmake -DPRESETS=.../CMakePresets.json -P packing_workflows.cmake
cmake_policy(VERSION 3.25)

function(packing_workflows variable json)
    set(packing "")
    string(JSON workflows LENGTH "${json}" workflowPresets)
    string(JSON builds LENGTH "${json}" buildPresets)
    math(EXPR workflow_last "${workflows} - 1")
    math(EXPR build_last "${builds} - 1")
    foreach(index RANGE ${workflow_last})
        string(JSON workflow GET "${json}" workflowPresets ${index} name)
        string(JSON steps GET "${json}" workflowPresets ${index} steps)
        string(JSON step_count LENGTH "${steps}")
        math(EXPR step_last "${step_count} - 1")
        set(packs FALSE)
        set(tested "")
        foreach(step RANGE ${step_last})
            string(JSON type GET "${steps}" ${step} type)
            string(JSON step_preset GET "${steps}" ${step} name)
            if(type STREQUAL "build")
                foreach(build RANGE ${build_last})
                    string(JSON build_name GET "${json}" buildPresets ${build} name)
                    string(JSON targets ERROR_VARIABLE none GET "${json}" buildPresets ${build}
                           targets
                    )
                    if(build_name STREQUAL step_preset AND targets MATCHES "\"package\"")
                        set(packs TRUE)
                    endif()
                endforeach()
            elseif(type STREQUAL "test" AND packs)
                set(tested ${step_preset})
            endif()
        endforeach()
        if(packs)
            list(APPEND packing "${workflow}|${tested}")
        endif()
    endforeach()
    set(${variable} "${packing}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED PRESETS)
    file(READ ${PRESETS} json)
    packing_workflows(packing "${json}")
    foreach(entry IN LISTS packing)
        string(REGEX REPLACE "\\|.*" "" name "${entry}")
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name}")
    endforeach()
endif()
