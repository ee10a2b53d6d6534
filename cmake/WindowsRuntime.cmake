# What truba.exe needs beside it on a Windows machine: Qt Core/Gui/Widgets,
# the Windows platform and style plugins and the MinGW runtime, stripped, and
# Qt's Russian translation, for the install step (the ZIP and the installer).
#
# truba_add_windows_runtime(<target>)
function(truba_add_windows_runtime target)
    set(qt_bin "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
    set(qt_plugins "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")

    set(sources
        "${qt_bin}/Qt6Core.dll"
        "${qt_bin}/Qt6Gui.dll"
        "${qt_bin}/Qt6Widgets.dll"
        "${qt_plugins}/platforms/qwindows.dll"
        "${qt_plugins}/styles/qwindowsvistastyle.dll")
    set(destinations . . . platforms styles)
    # The compiler knows where its own runtime lives.
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know ${dll}")
        endif()
        list(APPEND sources "${path}")
        list(APPEND destinations .)
    endforeach()

    # Staged apart from the build's programs: the test programs there take Qt
    # from its own prefix (with QtTest), and a second set of Qt DLLs and
    # plugins beside them would mix the two.
    set(program_dir "${PROJECT_BINARY_DIR}/windows-runtime")

    # With Qt6Core.dll beside the program and no qt.conf, Qt takes the
    # program's folder as its prefix: the catalogue goes to <that>/translations,
    # where QLibraryInfo's TranslationsPath points.
    set(qt_translations "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}")
    list(APPEND sources "${qt_translations}/qtbase_ru.qm")
    list(APPEND destinations translations)

    set(outputs)
    foreach(source destination IN ZIP_LISTS sources destinations)
        if(NOT EXISTS "${source}")
            message(FATAL_ERROR "Missing ${source}: is this Qt built for Windows by tools/qt-windows.sh?")
        endif()
        get_filename_component(name "${source}" NAME)
        set(output "${program_dir}/${destination}/${name}")
        if(name MATCHES "\\.dll$")
            set(make_output ${CMAKE_STRIP} --strip-unneeded -o "${output}" "${source}")
            set(comment "Stripping ${name}")
        else()
            set(make_output ${CMAKE_COMMAND} -E copy "${source}" "${output}")
            set(comment "Copying ${name}")
        endif()
        add_custom_command(OUTPUT "${output}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${program_dir}/${destination}"
            COMMAND ${make_output}
            DEPENDS "${source}"
            COMMENT "${comment}")
        install(FILES "${output}" DESTINATION ${destination})
        list(APPEND outputs "${output}")
    endforeach()
    add_custom_target(${target}_windows_runtime ALL DEPENDS ${outputs})
    add_dependencies(${target} ${target}_windows_runtime)
endfunction()
