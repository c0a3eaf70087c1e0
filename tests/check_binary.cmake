# Checks what the built executable asks of the system that runs it and, on
# Windows, what it says of itself.
#   cmake -DOBJDUMP=... -DEXE=... -DWINDOWS=OFF -P check_binary.cmake
#   cmake -DOBJDUMP=... -DEXE=... -DWINDOWS=ON -DWINDRES=... -DWRESTOOL=... -DXMLLINT=...
#         -DVERSION=... -P check_binary.cmake

# What the tools print is read, so they print it untranslated: plain C, since
# under C.UTF-8 gettext still honours LANGUAGE.
set(ENV{LC_ALL} C)

execute_process(
    COMMAND ${OBJDUMP} -f -p ${EXE}
    OUTPUT_VARIABLE dump
    RESULT_VARIABLE status
)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${EXE}")
endif()

function(expect pattern what)
    if(NOT dump MATCHES "${pattern}")
        message(SEND_ERROR "${EXE} is not ${what}")
    endif()
endfunction()

# The version resource carries the project's version, and the manifest is
# well-formed, since Windows refuses to start an exe whose manifest is not,
# and asks for no elevation.
function(check_resources)
    execute_process(
        COMMAND ${WINDRES} -i ${EXE} -O rc
        OUTPUT_VARIABLE dump
        RESULT_VARIABLE status
    )
    if(NOT status EQUAL 0)
        message(SEND_ERROR "${WINDRES} cannot read the resources of ${EXE}")
        return()
    endif()

    string(REPLACE "." ", " numbers "${VERSION}")
    expect("\n FILEVERSION ${numbers}, 0\n" "of file version ${VERSION}")
    expect("\n PRODUCTVERSION ${numbers}, 0\n" "of product version ${VERSION}")
    expect("VALUE \"FileVersion\", \"${VERSION}\"" "labelled with file version ${VERSION}")
    expect("VALUE \"ProductVersion\", \"${VERSION}\"" "labelled with product version ${VERSION}")
    expect("VALUE \"OriginalFilename\", \"array_demo.exe\"" "named array_demo.exe")

    # The manifest Windows reads before it starts an exe is resource type 24
    # (RT_MANIFEST), name 1 (CREATEPROCESS_MANIFEST_RESOURCE_ID); wrestool
    # writes its bytes as they are stored. It exits 0 even when it finds no
    # such resource or cannot write, so only a file it wrote, and no word on
    # standard error, count as success.
    get_filename_component(exe_dir ${EXE} DIRECTORY)
    set(manifest_file ${exe_dir}/embedded.manifest)
    file(REMOVE ${manifest_file})
    execute_process(
        COMMAND ${WRESTOOL} --extract --raw --type=24 --name=1 --output=${manifest_file} ${EXE}
        ERROR_VARIABLE extract_errors
        RESULT_VARIABLE status
    )
    if(NOT status EQUAL 0 OR NOT extract_errors STREQUAL "")
        message(SEND_ERROR "${WRESTOOL} cannot extract the manifest of ${EXE}:\n${extract_errors}")
        return()
    endif()
    if(NOT EXISTS ${manifest_file})
        message(SEND_ERROR "${EXE} has no manifest")
        return()
    endif()

    execute_process(
        COMMAND ${XMLLINT} --xpath
                "string(//*[local-name()='requestedExecutionLevel']/@level)" ${manifest_file}
        OUTPUT_VARIABLE level
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_VARIABLE xml_errors
        RESULT_VARIABLE status
    )
    if(NOT status EQUAL 0)
        message(SEND_ERROR "the manifest of ${EXE} is not well-formed XML:\n${xml_errors}")
    elseif(NOT level STREQUAL "asInvoker")
        message(SEND_ERROR "the manifest of ${EXE} asks for level '${level}', not asInvoker")
    endif()
endfunction()

if(WINDOWS)
    expect("file format pei-i386" "a PE image for x86")
    expect("architecture: i386," "built for Intel 80386")
    expect("Magic[ \t]+010b[ \t]+\\(PE32\\)" "PE32 (32-bit)")
    expect("Subsystem[ \t]+00000003[ \t]+\\(Windows CUI\\)" "a console program")
    expect("\n[ \t]+DYNAMIC_BASE\n" "built for ASLR")
    expect("\n[ \t]+NX_COMPAT\n" "built for DEP")
    check_resources()
endif()

# Sanitizers and coverage bring runtimes of their own, by design, whichever
# flags asked for them. The executable tells: it refers to the hooks of its
# instrumentation runtime, and the imports of such a build are not checked.
execute_process(
    COMMAND ${OBJDUMP} -t -T ${EXE}
    OUTPUT_VARIABLE symbols
    ERROR_QUIET
)
set(runtime_hooks "__(asan|hwasan|lsan|msan|tsan|ubsan)_|__sanitizer_cov|__gcov_|__llvm_profile_")
if(symbols MATCHES "${runtime_hooks}")
    message(STATUS "instrumented build: ${EXE} refers to ${CMAKE_MATCH_0}, imports not checked")
    return()
endif()

if(WINDOWS)
    # Only what comes with every Windows: the C++ runtime is linked in.
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
    list(SORT imports)
    set(allowed "DLL Name: KERNEL32.dll;DLL Name: msvcrt.dll")
    if(NOT imports STREQUAL allowed)
        message(SEND_ERROR "${EXE} loads [${imports}], expected [${allowed}]")
    endif()
else()
    # As cheap to start as a plain C program: no C++ runtime and no libm,
    # whichever C library it needs, if any (a static link needs none).
    string(REGEX MATCHALL "NEEDED[ \t]+[^\n]+" imports "${dump}")
    list(TRANSFORM imports REPLACE "NEEDED[ \t]+" "")
    foreach(library IN LISTS imports)
        if(library MATCHES "^lib(stdc\\+\\+|c\\+\\+|c\\+\\+abi|supc\\+\\+|gcc_s|m)\\.so")
            message(SEND_ERROR "${EXE} loads ${library}; it needs no C++ runtime and no libm")
        endif()
    endforeach()
endif()
