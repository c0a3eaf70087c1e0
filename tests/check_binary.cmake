# Checks what the built executable asks of the system that runs it.
#   cmake -DOBJDUMP=... -DEXE=... -DWINDOWS=ON|OFF -P check_binary.cmake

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

if(WINDOWS)
    expect("file format pei-i386" "a PE image for x86")
    expect("architecture: i386," "built for Intel 80386")
    expect("Magic[ \t]+010b[ \t]+\\(PE32\\)" "PE32 (32-bit)")
    expect("Subsystem[ \t]+00000003[ \t]+\\(Windows CUI\\)" "a console program")
    expect("\n[ \t]+DYNAMIC_BASE\n" "built for ASLR")
    expect("\n[ \t]+NX_COMPAT\n" "built for DEP")
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
    set(allowed "DLL Name: KERNEL32.dll;DLL Name: msvcrt.dll")
else()
    # As cheap to start as a plain C program: nothing but the C library.
    string(REGEX MATCHALL "NEEDED[ \t]+[^\n]+" imports "${dump}")
    list(TRANSFORM imports REPLACE "[ \t]+" " ")
    set(allowed "NEEDED libc.so.6")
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

list(SORT imports)
if(NOT imports STREQUAL allowed)
    message(SEND_ERROR "${EXE} loads [${imports}], expected [${allowed}]")
endif()
