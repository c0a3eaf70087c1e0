# Checks what the built executable asks of the system that runs it and, on
# Windows, what it says of itself.
#   cmake -DOBJDUMP=... -DEXE=... -DWINDOWS=OFF -P check_binary.cmake
#   cmake -DOBJDUMP=... -DEXE=... -DWINDOWS=ON -DWINDRES=... -DXMLLINT=... -DMANIFEST=...
#         -DVERSION=... -DVERSION_STRINGS=... -DSUPPORTED_WINDOWS=... -P check_binary.cmake
# VERSION_STRINGS and SUPPORTED_WINDOWS are the lists that
# src/windows/resources.cmake makes the version resource and the manifest of.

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
    # The loader of a Windows older than the version the exe asks for
    # refuses it: it asks for none newer than the oldest that the exe
    # supports, which README.txt names first.
    list(GET SUPPORTED_WINDOWS 0 oldest)
    string(REPLACE "|" ";" oldest "${oldest}")
    list(GET oldest 0 oldest_name)
    list(GET oldest 1 oldest_version)
    if(headers MATCHES "MajorSubsystemVersion[ \t]+([0-9]+)\nMinorSubsystemVersion[ \t]+([0-9]+)")
        set(asked "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
        if(asked VERSION_GREATER oldest_version)
            message(SEND_ERROR "${EXE} asks for Windows NT ${asked}, newer than Windows "
                               "${oldest_name}'s ${oldest_version}")
        endif()
    else()
        message(SEND_ERROR "${EXE} gives no subsystem version")
    endif()
    require("${headers}" "\n[ \t]+DYNAMIC_BASE\n" "built for ASLR")
    require("${headers}" "\n[ \t]+NX_COMPAT\n" "built for DEP")

    run(resources ${WINDRES} -i ${EXE} -O rc)
    string(REPLACE "." ", " numbers "${VERSION}")
    require("${resources}" "\n FILEVERSION ${numbers}, 0\n" "of file version ${VERSION}")
    require("${resources}" "\n PRODUCTVERSION ${numbers}, 0\n" "of product version ${VERSION}")
    # What Explorer's Details tab and Task Manager show.
    foreach(entry IN LISTS VERSION_STRINGS)
        string(REGEX REPLACE "\\|.*" "" key "${entry}")
        string(REGEX REPLACE "^[^|]*\\|" "" value "${entry}")
        string(REPLACE "\"" "\"\"" quoted "${value}")
        string(FIND "${resources}" "\n      VALUE \"${key}\", \"${quoted}\"\n" found)
        if(value STREQUAL "" OR found EQUAL -1)
            message(SEND_ERROR "${EXE} does not give its ${key} as \"${value}\"")
        endif()
    endforeach()
    # Windows reads the manifest from resource type 24 (RT_MANIFEST), name 1,
    # before it starts the exe, and refuses one that is not well-formed XML.
    require("${resources}" "\n1 24 [^\n]*\nBEGIN\n[^\n]*<\\?xml " "carrying a manifest")
    require("${resources}" "<requestedExecutionLevel level=\"\"asInvoker\"\""
            "asking for no elevation"
    )
    # Without its release's entry, Windows runs the program in the
    # compatibility mode of an older one.
    foreach(release IN LISTS SUPPORTED_WINDOWS)
        string(REPLACE "|" ";" release "${release}")
        list(GET release 0 name)
        list(GET release 2 id)
        string(FIND "${resources}" "<supportedOS Id=\"\"{${id}}\"\"/>" found)
        if(found EQUAL -1)
            message(SEND_ERROR "${EXE} does not declare that it supports Windows ${name}")
        endif()
    endforeach()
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
