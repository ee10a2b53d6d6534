# The Windows version block and icon of a program, filled in from project():
# one version number for the window, the .rc and the packages.
if(WIN32)
    enable_language(RC)
endif()

# truba_add_version_resource(<target> ICON <path to .ico>)
# Writes <binary dir>/<target>.rc (always, so it can be checked on any host),
# compiles it into <target> on Windows only, and records its path in the
# target property TRUBA_RC_FILE.
function(truba_add_version_resource target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "ICON" "")
    if(NOT arg_ICON)
        message(FATAL_ERROR "truba_add_version_resource: ICON is required")
    endif()

    # Windows wants four numbers; a shorter project version gets zeros.
    set(parts)
    foreach(part MAJOR MINOR PATCH TWEAK)
        if("${PROJECT_VERSION_${part}}" STREQUAL "")
            list(APPEND parts 0)
        else()
            list(APPEND parts ${PROJECT_VERSION_${part}})
        endif()
    endforeach()
    list(JOIN parts "," TRUBA_RC_VERSION_COMMAS)
    set(TRUBA_RC_ICON "${arg_ICON}")

    set(rc_file "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
    configure_file("${PROJECT_SOURCE_DIR}/src/app/truba.rc.in" "${rc_file}" @ONLY)
    set_property(TARGET ${target} PROPERTY TRUBA_RC_FILE "${rc_file}")
    if(WIN32)
        target_sources(${target} PRIVATE "${rc_file}")
    endif()
endfunction()
