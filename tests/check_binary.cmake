# Checks what the built executable asks of the system that runs it and, on
# Windows, what it says of itself.
#   cmake -DOBJDUMP=... -DEXE=... -DWINDOWS=OFF -P check_binary.cmake
#   cmake -DOBJDUMP=... -DEXE=... -DWINDOWS=ON -DWINDRES=... -DXMLLINT=... -DMANIFEST=...
#         -DVERSION=... -DDESCRIPTION=... -DNAME=... -DFILE_NAME=... -DLICENSE=...
#         -P check_binary.cmake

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
    # What Explorer's Details tab and Task Manager show, each against the one
    # place its value is written: project(), LICENSE and the target.
    file(STRINGS ${LICENSE} copyright REGEX "^Copyright " LIMIT_COUNT 1)
    foreach(
        entry
        "FileDescription|${DESCRIPTION}"
        "FileVersion|${VERSION}"
        "InternalName|${NAME}"
        "LegalCopyright|${copyright}"
        "OriginalFilename|${FILE_NAME}"
        "ProductName|${NAME}"
        "ProductVersion|${VERSION}"
    )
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
    # compatibility mode of an older one. The IDs are Microsoft's.
    foreach(
        release
        "Windows 7|35138b9a-5d96-4fbd-8e2d-a2440225f93a"
        "Windows 8|4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38"
        "Windows 8.1|1f676c76-80e1-4239-95bb-83d0f6d0da78"
        "Windows 10 and 11|8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"
    )
        string(REGEX REPLACE "\\|.*" "" name "${release}")
        string(REGEX REPLACE "^[^|]*\\|" "" id "${release}")
        string(FIND "${resources}" "<supportedOS Id=\"\"{${id}}\"\"/>" found)
        if(found EQUAL -1)
            message(SEND_ERROR "${EXE} does not declare that it supports ${name}")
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
