# Where `cmake --install` puts the program, and the .deb that `cpack` builds
# from the same tree.
if(NOT TARGET truba)
    return()
endif()

include(GNUInstallDirs)

# Reverse-DNS id: names the desktop entry, the icon and the AppStream data alike.
set(TRUBA_APP_ID io.github.truba.calculator)

if(WIN32)
    # A portable folder: the program at its top, its DLLs beside it.
    install(TARGETS truba RUNTIME DESTINATION .)
    include(cmake/WindowsPackage.cmake)
    include(CPack)
    return()
endif()
install(TARGETS truba RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    install(FILES dist/${TRUBA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 16 32 48 64 128 256)
        install(FILES src/app/resources/icons/${size}/truba.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TRUBA_APP_ID}.png)
    endforeach()
    # The release entry carries the project version.
    configure_file(dist/${TRUBA_APP_ID}.metainfo.xml.in
        ${PROJECT_BINARY_DIR}/dist/${TRUBA_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/dist/${TRUBA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The Debian package: `cpack` in the build directory writes truba_<version>_<arch>.deb.
set(TRUBA_PACKAGE_MAINTAINER "truba developers <truba@example.org>"
    CACHE STRING "Maintainer field of the .deb")
set(CPACK_PACKAGE_NAME truba)
set(CPACK_PACKAGE_VENDOR "truba developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Calculator for the mass of metal pipes")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A desktop calculator for the theoretical mass of metal pipes: the mass of\n"
    "one metre and of a given length, for round, rectangular and square pipes\n"
    "in 27 materials. The window is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TRUBA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# dpkg-shlibdeps finds the libraries; Qt's display plugins are loaded at run
# time, so no linker record names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
