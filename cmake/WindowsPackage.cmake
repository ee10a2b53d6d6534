# What Windows users get from `cpack`: a portable ZIP (truba.exe and the
# console program truba-calc.exe, with the DLLs they need beside them) and an
# NSIS installer that installs per user, without administrator rights, with a
# Start-menu shortcut to the window and an uninstaller.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME "truba-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY truba)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY truba)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)

set(CPACK_NSIS_PACKAGE_NAME truba)  # also the Start-menu folder
set(CPACK_NSIS_DISPLAY_NAME "truba ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/src/app/resources/mainicon.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/src/app/resources/mainicon.ico")
set(CPACK_NSIS_INSTALLED_ICON_NAME truba.exe)
# Start menu: one shortcut, named as the desktop entry names the program.
set(CPACK_PACKAGE_EXECUTABLES "truba;Труба - калькулятор")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)

# CMake's NSIS template asks for administrator rights and makes a 32-bit ANSI
# installer. Our copy of it, made here from the one of the CMake in use, asks
# for none (the template then installs for the current user) and targets
# 64-bit Unicode: the program is 64-bit anyway, and the Russian shortcut name
# survives.
file(READ "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in" template)
string(REPLACE "RequestExecutionLevel admin" "RequestExecutionLevel user" template "${template}")
# The template switches to all users when the user is an administrator; a
# per-user installer stays with the user who runs it.
string(REPLACE "SetShellVarContext all" "SetShellVarContext current" template "${template}")
string(FIND "${template}" "RequestExecutionLevel user" found)
if(found EQUAL -1)
    message(FATAL_ERROR "CMake's NSIS template has changed: no RequestExecutionLevel to replace")
endif()
string(REPLACE "; CPack install script" "Target amd64-unicode\n; CPack install script" template "${template}")
file(WRITE "${PROJECT_BINARY_DIR}/cpack-nsis/NSIS.template.in" "${template}")
list(PREPEND CMAKE_MODULE_PATH "${PROJECT_BINARY_DIR}/cpack-nsis")
