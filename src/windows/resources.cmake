# What the Windows exe says of itself: its version resource, which
# Explorer's Properties show, and its manifest, which Windows reads before
# it starts the exe and which MinGW's linker, unlike the platform's own,
# does not embed by itself. Included by every build, since README.txt
# names the Windows releases that the exe supports.

# The Windows releases that the exe supports, oldest first, each as
# NAME|VERSION|ID: the name that README.txt gives it, its version of
# Windows NT, and the ID with which the manifest declares it, Microsoft's.
# Without a release's ID, Windows runs the program in the compatibility
# mode of an older one; and the exe asks for no newer Windows than the
# oldest. tests/check_binary.cmake holds Microsoft's values as published.
set(supported_windows
    "7|6.1|35138b9a-5d96-4fbd-8e2d-a2440225f93a"
    "8|6.2|4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38"
    "8.1|6.3|1f676c76-80e1-4239-95bb-83d0f6d0da78"
    "10 and 11|10.0|8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"
)
set(supported_windows_names "")
set(supported_os "")
foreach(release IN LISTS supported_windows)
    string(REPLACE "|" ";" release "${release}")
    list(GET release 0 name)
    list(GET release 2 id)
    list(APPEND supported_windows_names "${name}")
    string(APPEND supported_os "      <supportedOS Id=\"{${id}}\"/>\n")
endforeach()
# As README.txt says it: 7, 8, 8.1, 10 and 11.
list(JOIN supported_windows_names ", " windows_releases)

if(NOT WIN32)
    return()
endif()
enable_language(RC)

# The strings of the version resource, each as KEY|VALUE, from where its
# value is written once: project(), the licence's copyright line and its
# holder, the target.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) [0-9, -]+ " "" copyright_holder "${copyright}")
set(version_strings
    "CompanyName|${copyright_holder}"
    "FileDescription|${PROJECT_DESCRIPTION}"
    "FileVersion|${PROJECT_VERSION}"
    "InternalName|${PROJECT_NAME}"
    "LegalCopyright|${copyright}"
    "OriginalFilename|${PROJECT_NAME}${CMAKE_EXECUTABLE_SUFFIX}"
    "ProductName|${PROJECT_NAME}"
    "ProductVersion|${PROJECT_VERSION}"
)
set(string_values "")
foreach(entry IN LISTS version_strings)
    string(REGEX REPLACE "\\|.*" "" key "${entry}")
    string(REGEX REPLACE "^[^|]*\\|" "" value "${entry}")
    string(REPLACE "\"" "\"\"" value "${value}")
    string(APPEND string_values "            VALUE \"${key}\", \"${value}\"\n")
endforeach()
string(REGEX REPLACE "\n$" "" string_values "${string_values}")
string(REGEX REPLACE "\n$" "" supported_os "${supported_os}")
set(version_numbers ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)

# The manifest holds what Windows reads and nothing else, no comment either,
# since it ships in the exe: its trustInfo, without which Windows treats a
# 32-bit program as legacy and virtualises its file and registry writes,
# and the supportedOS ID of each release above.
set(manifest ${CMAKE_CURRENT_BINARY_DIR}/app.manifest)
fill_template(${CMAKE_CURRENT_LIST_DIR}/app.manifest.in ${manifest})
fill_template(${CMAKE_CURRENT_LIST_DIR}/resources.rc.in resources.rc)
# The configurations whose exe carries debugging information, which its
# version resource then says, as VS_FF_DEBUG.
set(debug_information $<$<CONFIG:Debug,RelWithDebInfo>:DEBUG_INFORMATION>)
set(debug_information_option $<$<CONFIG:Debug,RelWithDebInfo>:-DDEBUG_INFORMATION>)
if(CMAKE_RC_COMPILER MATCHES "windres[^/]*$")
    # windres runs its preprocessor through the shell with paths quoted so
    # poorly that a ' $ or & in a folder's name stops it: given bare names.
    add_custom_command(
        OUTPUT resources.$<CONFIG>.res.obj
        COMMAND ${CMAKE_RC_COMPILER} ${debug_information_option} -O coff resources.rc
                resources.$<CONFIG>.res.obj
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/resources.rc ${manifest}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        VERBATIM COMMAND_EXPAND_LISTS
    )
    target_sources(${PROJECT_NAME} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/resources.$<CONFIG>.res.obj)
else()
    target_sources(${PROJECT_NAME} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/resources.rc)
    set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/resources.rc APPEND
                 PROPERTY OBJECT_DEPENDS ${manifest}
    )
    set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/resources.rc APPEND
                 PROPERTY COMPILE_DEFINITIONS ${debug_information}
    )
endif()

# The oldest release's version, which the loader of an older one refuses.
if(MINGW)
    list(GET supported_windows 0 oldest)
    string(REGEX MATCH "\\|([0-9]+)\\.([0-9]+)\\|" oldest "${oldest}")
    target_link_options(
        ${PROJECT_NAME} PRIVATE
        LINKER:--major-subsystem-version,${CMAKE_MATCH_1},--minor-subsystem-version,${CMAKE_MATCH_2}
    )
endif()
