# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack before each generator packs. Where DIVIDRA_SIGN names a
# signing command (scripts/windows --sign sets it), the program as staged
# for the package is signed, once, and the signed copy is published beside
# the packages; the installer's uninstaller and the installer itself are
# signed by makensis with the same command (the template's !uninstfinalize
# and !finalize). The built program is never signed: it stays the bytes a
# second build reproduces.
if("$ENV{DIVIDRA_SIGN}" STREQUAL "")
    return()
endif()
if(CPACK_PACKAGE_DIRECTORY STREQUAL CPACK_DIVIDRA_BUILD_DIRECTORY)
    message(FATAL_ERROR "signed packages go to a folder of their own (cpack -B), not beside the built program")
endif()
set(signed ${CPACK_PACKAGE_DIRECTORY}/${CPACK_DIVIDRA_EXECUTABLE}.exe)
file(GLOB_RECURSE staged ${CPACK_TEMPORARY_DIRECTORY}/${CPACK_DIVIDRA_EXECUTABLE}.exe)
if(NOT EXISTS ${signed})
    # The record of the toolchain holds for the signed files too.
    file(COPY_FILE ${CPACK_DIVIDRA_BUILD_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.buildinfo
        ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.buildinfo)
    file(COPY_FILE ${staged} ${signed})
    execute_process(COMMAND $ENV{DIVIDRA_SIGN} ${signed} COMMAND_ERROR_IS_FATAL ANY)
endif()
file(COPY_FILE ${signed} ${staged})
