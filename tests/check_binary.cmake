# Checks what the built executable asks of the system that runs it and, on
# Windows, what it says of itself, against what Windows reads: the values
# that Microsoft publishes are written here as published, and the project's
# own facts are read where they are stated.
#   cmake -DOBJDUMP=... -DEXE=... -DWINDOWS=OFF -P check_binary.cmake
#   cmake -DOBJDUMP=... -DEXE=... -DWINDOWS=ON -DWINDRES=... -DXMLLINT=...
#         -DNAME=... -DVERSION=... -DDESCRIPTION=... -DLICENSE=...
#         -DSUPPORTED=NAME|NAME... -P check_binary.cmake
# NAME, VERSION and DESCRIPTION are project()'s, LICENSE the file whose
# copyright line the exe gives, and SUPPORTED the names of the Windows
# releases that src/windows/resources.cmake says the exe supports.

# What the tools print is read, so they print it untranslated: plain C, since
# under C.UTF-8 gettext still honours LANGUAGE.
set(ENV{LC_ALL} C)

# run(VARIABLE COMMAND...): COMMAND's standard output; where COMMAND fails,
# the check stops, quoting its status and its own words.
function(run variable)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE errors
                    RESULT_VARIABLE status
    )
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} fails, with status ${status}:\n${errors}")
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

if(NOT WINDOWS)
    # As cheap to start as a plain C program: no C++ runtime and no libm,
    # whichever C library it needs, if any (a static link needs none).
    string(REGEX MATCHALL "NEEDED[ \t]+[^\n]+" imports "${headers}")
    list(TRANSFORM imports REPLACE "NEEDED[ \t]+" "")
    foreach(library IN LISTS imports)
        if(library MATCHES "^lib(stdc\\+\\+|c\\+\\+|c\\+\\+abi|supc\\+\\+|gcc_s|m)\\.so")
            message(SEND_ERROR "${EXE} loads ${library}; it needs no C++ runtime and no libm")
        endif()
    endforeach()
    return()
endif()

# Microsoft's values for each Windows release that a manifest can name, as
# published ("Application manifests", supportedOS; "Operating System
# Version"): NAME|NT VERSION|supportedOS ID.
set(published_windows
    "Vista|6.0|e2011457-1546-43c5-a5fe-008deee3d3f0"
    "7|6.1|35138b9a-5d96-4fbd-8e2d-a2440225f93a"
    "8|6.2|4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38"
    "8.1|6.3|1f676c76-80e1-4239-95bb-83d0f6d0da78"
    "10 and 11|10.0|8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"
)
# The supportedOS IDs of the releases the exe supports, and the NT version
# of the oldest of them.
string(REPLACE "|" ";" supported "${SUPPORTED}")
set(expected_ids "")
set(oldest "")
foreach(name IN LISTS supported)
    set(known FALSE)
    foreach(entry IN LISTS published_windows)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 published_name)
        if(published_name STREQUAL name)
            list(GET entry 1 nt_version)
            list(GET entry 2 id)
            list(APPEND expected_ids "{${id}}")
            if(oldest STREQUAL "" OR nt_version VERSION_LESS oldest)
                set(oldest ${nt_version})
                set(oldest_name ${name})
            endif()
            set(known TRUE)
        endif()
    endforeach()
    if(NOT known)
        message(SEND_ERROR "Windows ${name}, which src/windows/resources.cmake names, is not a "
                           "release that Microsoft gives a supportedOS ID")
    endif()
endforeach()
list(SORT expected_ids)
# An exe that runs on the oldest release it supports runs on each newer one
# too, and on one whose ID its manifest lacks Windows runs it in the
# compatibility mode of an older: the releases it supports are every one
# that Microsoft publishes from the oldest on.
set(skipped "")
foreach(entry IN LISTS published_windows)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 nt_version)
    list(FIND supported "${name}" at)
    if(NOT oldest STREQUAL "" AND nt_version VERSION_GREATER oldest AND at EQUAL -1)
        list(APPEND skipped "${name}")
    endif()
endforeach()
if(skipped)
    message(SEND_ERROR "src/windows/resources.cmake supports Windows ${oldest_name} and newer "
                       "releases but not ${skipped}, whose supportedOS ID the manifest then lacks, "
                       "so that Windows runs the exe there in the compatibility mode of an older one")
endif()

require("${headers}" "file format pei-i386" "a PE image for x86")
require("${headers}" "Magic[ \t]+010b[ \t]+\\(PE32\\)" "PE32 (32-bit)")
require("${headers}" "Subsystem[ \t]+00000003[ \t]+\\(Windows CUI\\)" "a console program")
# The loader of a Windows older than the version the exe asks for refuses
# it; the exe asks for the oldest that it supports.
if(headers MATCHES "MajorSubsystemVersion[ \t]+([0-9]+)\nMinorSubsystemVersion[ \t]+([0-9]+)")
    set(asked "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
    if(NOT asked VERSION_EQUAL oldest)
        message(SEND_ERROR "${EXE} asks for Windows NT ${asked}, expected ${oldest}, the version "
                           "of Windows ${oldest_name}, the oldest it supports")
    endif()
else()
    message(SEND_ERROR "${EXE} gives no subsystem version")
endif()
# No time, so that the same sources give the same bytes: TimeDateStamp 0.
require("${headers}" "\nTime/Date[ \t]+Thu Jan  1 00:00:00 1970\n" "dated 0, where no time is given")
require("${headers}" "\n[ \t]+DYNAMIC_BASE\n" "built for ASLR")
require("${headers}" "\n[ \t]+NX_COMPAT\n" "built for DEP")
# Only what comes with every Windows: the C++ runtime is linked in.
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
list(SORT imports)
set(allowed "DLL Name: KERNEL32.dll;DLL Name: msvcrt.dll")
if(NOT imports STREQUAL allowed)
    message(SEND_ERROR "${EXE} loads [${imports}], expected [${allowed}]")
endif()

run(resources ${WINDRES} -i ${EXE} -O rc)
run(sections ${OBJDUMP} -h ${EXE})

# The version resource, VS_VERSION_INFO, which Explorer's Properties and
# Task Manager show. Its fixed part, VS_FIXEDFILEINFO, as Microsoft
# publishes it ("VS_FIXEDFILEINFO structure"), of which windres gives a
# line a field but where it is 0: the versions, VERSION's parts and 0; the
# mask of the flags, VS_FFI_FILEFLAGSMASK (0x3f); of the flags,
# VS_FF_DEBUG (0x1) where the file contains debugging information, and no
# other, since no build is a prerelease, patched, private or special; the
# system, VOS_NT_WINDOWS32 (0x40004); the type, VFT_APP (0x1), whose
# subtype is 0; and no date.
if(NOT resources MATCHES "\n1 VERSIONINFO\n(( [A-Z]+ [^\n]*\n)*)BEGIN\n")
    message(FATAL_ERROR "${EXE} carries no version resource, VS_VERSION_INFO")
endif()
set(fixed "${CMAKE_MATCH_1}")
string(REPLACE "." ", " numbers "${VERSION}")
set(expected " FILEVERSION ${numbers}, 0\n PRODUCTVERSION ${numbers}, 0\n FILEFLAGSMASK 0x3f\n")
if(sections MATCHES "\n +[0-9]+ \\.debug_")
    string(APPEND expected " FILEFLAGS 0x1\n")
endif()
string(APPEND expected " FILEOS 0x40004\n FILETYPE 0x1\n")
if(NOT fixed STREQUAL expected)
    message(SEND_ERROR "${EXE}'s version resource gives\n${fixed}where Microsoft's rules and "
                       "project() give\n${expected}")
endif()
# Windows finds the strings by the Translation entry: US English (0x0409)
# in Unicode (code page 1200), the block 040904B0, and the only one.
require("${resources}" "\n +BLOCK \"VarFileInfo\"\n +BEGIN\n +VALUE \"Translation\", 0x409, 1200\n +END\n"
        "giving its strings in US English and Unicode, and no other"
)
if(NOT resources MATCHES "\n +BLOCK \"StringFileInfo\"\n +BEGIN\n +BLOCK \"040904B0\"\n +BEGIN\n(( +VALUE [^\n]*\n)*) +END\n +END\n")
    message(FATAL_ERROR "${EXE} does not give its strings in the one block 040904B0, which its "
                        "Translation names")
endif()
string(REGEX MATCHALL "VALUE [^\n]*" given "${CMAKE_MATCH_1}")
# Its strings, as Microsoft publishes them ("StringFileInfo BLOCK
# statement"): those it requires, CompanyName, FileDescription,
# FileVersion, InternalName, OriginalFilename, ProductName and
# ProductVersion, and of those it leaves to the file LegalCopyright; no
# PrivateBuild nor SpecialBuild, which no flag asks for. Their values are
# the project's: project()'s, and LICENSE's copyright line and its holder,
# the name that the line ends with after its years.
file(STRINGS ${LICENSE} copyright REGEX "^Copyright " LIMIT_COUNT 1)
set(company "")
foreach(value IN LISTS given)
    if(value MATCHES "^VALUE \"CompanyName\", \"(.*)\"$")
        string(REPLACE "\"\"" "\"" company "${CMAKE_MATCH_1}")
    endif()
endforeach()
string(LENGTH "${copyright}" copyright_length)
string(LENGTH " ${company}" company_length)
math(EXPR holder_at "${copyright_length} - ${company_length}")
if(holder_at GREATER 0)
    string(SUBSTRING "${copyright}" 0 ${holder_at} before_holder)
    string(SUBSTRING "${copyright}" ${holder_at} -1 holder)
endif()
if(company STREQUAL "" OR NOT holder_at GREATER 0 OR NOT holder STREQUAL " ${company}"
   OR NOT before_holder MATCHES "[0-9]$" OR company MATCHES "^[0-9, -]"
)
    message(SEND_ERROR "${EXE}'s CompanyName, [${company}], is not the holder that LICENSE's "
                       "copyright line names after its years: ${copyright}")
endif()
set(strings
    "CompanyName|${company}"
    "FileDescription|${DESCRIPTION}"
    "FileVersion|${VERSION}"
    "InternalName|${NAME}"
    "LegalCopyright|${copyright}"
    "OriginalFilename|${NAME}.exe"
    "ProductName|${NAME}"
    "ProductVersion|${VERSION}"
)
set(expected "")
foreach(entry IN LISTS strings)
    string(REGEX REPLACE "\\|.*" "" key "${entry}")
    string(REGEX REPLACE "^[^|]*\\|" "" value "${entry}")
    string(REPLACE "\"" "\"\"" value "${value}")
    list(APPEND expected "VALUE \"${key}\", \"${value}\"")
endforeach()
list(SORT given)
list(SORT expected)
if(NOT given STREQUAL expected)
    list(JOIN given "\n" given)
    list(JOIN expected "\n" expected)
    message(SEND_ERROR "${EXE}'s version resource gives the strings\n${given}\nwhere Microsoft's "
                       "rules, project() and LICENSE give\n${expected}")
endif()

# The manifest, as Windows reads it from resource type 24 (RT_MANIFEST),
# name 1, before it starts the exe: the text of windres's strings, joined.
if(NOT resources MATCHES "\n1 24 [^\n]*\nBEGIN\n(([ \t]*\"[^\n]*\"\n)+)END\n")
    message(FATAL_ERROR "${EXE} carries no manifest")
endif()
set(manifest "")
string(REGEX MATCHALL "\"[^\n]*\"\n" pieces "${CMAKE_MATCH_1}")
foreach(piece IN LISTS pieces)
    string(REGEX REPLACE "^\"(.*)\"\n$" "\\1" piece "${piece}")
    string(REPLACE "\"\"" "\"" piece "${piece}")
    string(REPLACE "\\n" "\n" piece "${piece}")
    string(APPEND manifest "${piece}")
endforeach()
# In a file of this run's own, which no other test reads or writes.
string(RANDOM LENGTH 12 suffix)
set(manifest_file ${CMAKE_CURRENT_BINARY_DIR}/check_binary.${suffix}.manifest.xml)
file(WRITE ${manifest_file} "${manifest}")
# A manifest that is not well-formed XML stops the exe from starting.
execute_process(COMMAND ${XMLLINT} --noout ${manifest_file} ERROR_VARIABLE errors
                RESULT_VARIABLE status
)
if(NOT status EQUAL 0)
    message(SEND_ERROR "${EXE}'s manifest is not well-formed XML: xmllint says, with status "
                       "${status}:\n${errors}"
    )
endif()

# xpath(VARIABLE EXPRESSION): what XPath EXPRESSION gives of the manifest,
# empty where it selects nothing.
function(xpath variable expression)
    execute_process(COMMAND ${XMLLINT} --xpath "${expression}" ${manifest_file}
                    OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_VARIABLE errors RESULT_VARIABLE status
    )
    if(NOT status EQUAL 0 AND NOT errors STREQUAL "XPath set is empty\n")
        message(FATAL_ERROR "xmllint --xpath \"${expression}\" fails, with status ${status}:\n"
                            "${errors}"
        )
    endif()
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()
# element(NAME NAMESPACE): the XPath step to the element NAME of NAMESPACE.
function(element variable name namespace)
    set(${variable} "*[local-name()='${name}' and namespace-uri()='urn:schemas-microsoft-com:${namespace}']"
        PARENT_SCOPE
    )
endfunction()
element(assembly assembly asm.v1)
element(trust_info trustInfo asm.v3)
element(security security asm.v3)
element(privileges requestedPrivileges asm.v3)
element(level requestedExecutionLevel asm.v3)
element(compatibility compatibility compatibility.v1)
element(application application compatibility.v1)
element(supported_os supportedOS compatibility.v1)

xpath(count "count(/${assembly}[@manifestVersion='1.0'])")
if(NOT count STREQUAL "1")
    message(SEND_ERROR "${EXE}'s manifest is not an assembly of urn:schemas-microsoft-com:asm.v1 "
                       "with manifestVersion 1.0")
endif()
# Without it, Windows takes a 32-bit program for a legacy installer.
xpath(count "count(/${assembly}/${trust_info}/${security}/${privileges}/${level}[@level='asInvoker' and @uiAccess='false'])")
if(NOT count STREQUAL "1")
    message(SEND_ERROR "${EXE}'s manifest does not ask, in trustInfo of asm.v3, for the level "
                       "asInvoker without uiAccess")
endif()
# Without its release's ID, Windows runs the program in the compatibility
# mode of an older one.
xpath(ids "/${assembly}/${compatibility}/${application}/${supported_os}/@Id")
string(REGEX MATCHALL "\\{[^}]*\\}" ids "${ids}")
list(SORT ids)
if(NOT ids STREQUAL expected_ids)
    message(SEND_ERROR "${EXE}'s manifest declares the supportedOS IDs [${ids}], expected "
                       "[${expected_ids}], Microsoft's for Windows ${SUPPORTED}")
endif()
# Nothing else: its elements are those above, one of each but supportedOS,
# one a release, and its attributes theirs; a namespace's declaration is no
# attribute to XPath.
list(LENGTH expected_ids releases)
math(EXPR elements "7 + ${releases}")
math(EXPR attributes "3 + ${releases}")
xpath(count "count(//*)")
xpath(counted "count(//@*)")
if(NOT count EQUAL elements OR NOT counted EQUAL attributes)
    message(SEND_ERROR "${EXE}'s manifest holds ${count} elements and ${counted} attributes, "
                       "where those that Windows is to read make ${elements} and ${attributes}")
endif()
# Nor a comment, nor an instruction after the XML declaration, which
# Windows does not read, and whose words no check could hold to the facts.
xpath(comments "count(//comment() | //processing-instruction())")
if(NOT comments EQUAL 0)
    xpath(shown "//comment() | //processing-instruction()")
    message(SEND_ERROR "${EXE}'s manifest holds ${comments} comments or instructions, where it is to "
                       "hold only what Windows reads (src/windows/resources.cmake): ${shown}")
endif()
file(REMOVE ${manifest_file})
