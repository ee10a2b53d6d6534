# Where `cmake --install` puts the program, and the .deb that `cpack` builds
# from the same tree.
if(NOT TARGET truba)
    return()
endif()

include(GNUInstallDirs)

# Reverse-DNS id: names the desktop entry, the icon and the AppStream data alike.
set(TRUBA_APP_ID io.github.truba.calculator)

if(WIN32)
    # A portable folder: the program and the order command at its top, their
    # DLLs beside them.
    install(TARGETS truba truba-calc RUNTIME DESTINATION .)
    include(WindowsPackage)
    include(CPack)
    return()
endif()
install(TARGETS truba truba-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(TRUBA_PACKAGE_MAINTAINER "truba developers <truba@example.org>"
    CACHE STRING "Maintainer field of the .deb")

if(UNIX AND NOT APPLE)
    set(dist ${PROJECT_BINARY_DIR}/dist)
    set(docdir ${CMAKE_INSTALL_DATADIR}/doc/truba)

    install(FILES dist/${TRUBA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 16 32 48 64 128 256)
        install(FILES src/app/resources/icons/${size}/truba.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TRUBA_APP_ID}.png)
    endforeach()
    install(FILES src/app/resources/icons/scalable/truba.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TRUBA_APP_ID}.svg)

    # CHANGELOG.md is the one list of releases: tools/release_notes.py makes
    # the AppStream releases and the package changelog from it, at configure time.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/tools/release_notes.py
        ${PROJECT_SOURCE_DIR}/dist/truba.1 ${PROJECT_SOURCE_DIR}/dist/truba-calc.1)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    execute_process(
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/release_notes.py
            ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${dist}
            --version ${PROJECT_VERSION} --package truba --maintainer ${TRUBA_PACKAGE_MAINTAINER}
        OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    file(READ ${dist}/releases.xml TRUBA_RELEASES)
    string(REGEX REPLACE "\n$" "" TRUBA_RELEASES "${TRUBA_RELEASES}")
    configure_file(dist/${TRUBA_APP_ID}.metainfo.xml.in ${dist}/${TRUBA_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${dist}/${TRUBA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # gzip -n: no name or time stamp inside, so the package builds the same twice.
    foreach(page truba truba-calc)
        execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/dist/${page}.1
            OUTPUT_FILE ${dist}/${page}.1.gz COMMAND_ERROR_IS_FATAL ANY)
        install(FILES ${dist}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endforeach()
    install(FILES ${dist}/changelog.gz DESTINATION ${docdir})
    install(FILES LICENSE DESTINATION ${docdir} RENAME copyright)
endif()

# The Debian package: `cpack` in the build directory writes truba_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME truba)
set(CPACK_PACKAGE_VENDOR "truba developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Calculator for the mass of metal pipes")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A desktop calculator for the theoretical mass of metal pipes: the mass of\n"
    "one metre and of a given length, for round, rectangular and square pipes\n"
    "in 27 materials. The window is in Russian.\n"
    "The command truba-calc computes whole orders from CSV files as Russian\n"
    "spreadsheets save them: metres and pieces to kilograms, and a mass back\n"
    "to metres and whole pieces.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TRUBA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# dpkg-shlibdeps finds the libraries; Qt's display plugins are loaded at run
# time, so no linker record names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fixed layout is measured in Liberation Sans: in another font the captions
# run into their neighbours. Wayland sessions run it natively with qt6-wayland.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The same commit gives the same package, byte for byte, in any folder: cpack
# dates every file and archive member SOURCE_DATE_EPOCH when it is set, and
# sets it here, when cpack runs, to the time of the last commit; outside a git
# checkout, to noon UTC of the newest release in CHANGELOG.md. (The program
# itself holds no date nor folder: see -ffile-prefix-map in CMakeLists.txt and
# the rcc format in src/app.)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch @release_epoch@)
    if(EXISTS "@PROJECT_SOURCE_DIR@/.git")
        execute_process(COMMAND git -C "@PROJECT_SOURCE_DIR@" log -1 --format=%ct
            OUTPUT_VARIABLE commit_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0 AND commit_epoch MATCHES "^[0-9]+$")
            set(epoch ${commit_epoch})
        endif()
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
]])
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)

# `cpack` (and `make package`, `make deb`) build what the package ships, the
# programs, and not every test and benchmark: the install step no longer
# builds `all`, and this script, which cpack runs before it installs, builds
# the two program targets (one cpack at a time per build folder).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
# (cpack 3.25 crashes on file(LOCK); util-linux's flock does the same.)
find_program(TRUBA_FLOCK flock)
mark_as_advanced(TRUBA_FLOCK)
set(lock "")
if(TRUBA_FLOCK)
    set(lock "\"${TRUBA_FLOCK}\" \"${PROJECT_BINARY_DIR}/CMakeFiles/cpack-build.lock\"")
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CPackBuildProgram.cmake @ONLY CONTENT [[
execute_process(COMMAND @lock@ "@CMAKE_COMMAND@" --build "@PROJECT_BINARY_DIR@" --target truba truba-calc -j @jobs@
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack: building the programs failed")
endif()
]])
set(CPACK_INSTALL_SCRIPTS ${PROJECT_BINARY_DIR}/CPackBuildProgram.cmake)
include(CPack)
