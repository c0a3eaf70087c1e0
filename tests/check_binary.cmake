# Checks what the built executable asks of the system that runs it and, on
# Windows, what it says of itself.
#   cmake -DOBJDUMP=... -DEXE=... -DWINDOWS=OFF -P check_binary.cmake
#   cmake -DOBJDUMP=... -DEXE=... -DWINDOWS=ON -DWINDRES=... -DXMLLINT=... -DMANIFEST=...
#         -DVERSION=... -P check_binary.cmake

# What the tools print is read, so they print it untranslated: plain C, since
# under C.UTF-8 gettext still honours LANGUAGE.
set(ENV{LC_ALL} C)

# run(VARIABLE COMMAND...): COMMAND's standard output, or a failed check.
function(run variable)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed")
    endif()
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()

# require(TEXT PATTERN WHAT): the check fails, naming WHAT, unless TEXT
# matches PATTERN.
function(require text pattern what)
    if(NOT text MATCHES "${pattern}")
        message(SEND_ERROR "${EXE} is not ${what}")
    endif()
endfunction()

run(headers ${OBJDUMP} -f -p ${EXE})

if(WINDOWS)
    require("${headers}" "file format pei-i386" "a PE image for x86")
    require("${headers}" "Magic[ \t]+010b[ \t]+\\(PE32\\)" "PE32 (32-bit)")
    require("${headers}" "Subsystem[ \t]+00000003[ \t]+\\(Windows CUI\\)" "a console program")
    require("${headers}" "\n[ \t]+DYNAMIC_BASE\n" "built for ASLR")
    require("${headers}" "\n[ \t]+NX_COMPAT\n" "built for DEP")

    run(resources ${WINDRES} -i ${EXE} -O rc)
    string(REPLACE "." ", " numbers "${VERSION}")
    require("${resources}" "\n FILEVERSION ${numbers}, 0\n" "of file version ${VERSION}")
    require("${resources}" "\n PRODUCTVERSION ${numbers}, 0\n" "of product version ${VERSION}")
    require("${resources}" "VALUE \"FileVersion\", \"${VERSION}\"" "labelled ${VERSION}")
    require("${resources}" "VALUE \"ProductVersion\", \"${VERSION}\"" "labelled ${VERSION}")
    require("${resources}" "VALUE \"OriginalFilename\", \"array_demo.exe\"" "array_demo.exe")
    # Windows reads the manifest from resource type 24 (RT_MANIFEST), name 1,
    # before it starts the exe, and refuses one that is not well-formed XML.
    require("${resources}" "\n1 24 [^\n]*\nBEGIN\n[^\n]*<\\?xml " "carrying a manifest")
    require("${resources}" "<requestedExecutionLevel level=\"\"asInvoker\"\""
            "asking for no elevation"
    )
    execute_process(COMMAND ${XMLLINT} --noout ${MANIFEST} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "${MANIFEST} is not well-formed XML")
    endif()
endif()

if(WINDOWS)
    # Only what comes with every Windows: the C++ runtime is linked in.
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    list(SORT imports)
    set(allowed "DLL Name: KERNEL32.dll;DLL Name: msvcrt.dll")
    if(NOT imports STREQUAL allowed)
        message(SEND_ERROR "${EXE} loads [${imports}], expected [${allowed}]")
    endif()
else()
    # As cheap to start as a plain C program: no C++ runtime and no libm,
    # whichever C library it needs, if any (a static link needs none).
    string(REGEX MATCHALL "NEEDED[ \t]+[^\n]+" imports "${headers}")
    list(TRANSFORM imports REPLACE "NEEDED[ \t]+" "")
    foreach(library IN LISTS imports)
        if(library MATCHES "^lib(stdc\\+\\+|c\\+\\+|c\\+\\+abi|supc\\+\\+|gcc_s|m)\\.so")
            message(SEND_ERROR "${EXE} loads ${library}; it needs no C++ runtime and no libm")
        endif()
    endforeach()
endif()
