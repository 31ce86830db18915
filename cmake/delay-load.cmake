# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later

# DLLs from System32 only. Windows looks for a DLL that is not among its
# KnownDLLs in the program's own folder first, so whoever can put a file
# beside the portable program could run code as its user. The DLLs that Qt
# imports and that are not KnownDLLs are therefore delay-loaded: each is
# linked through a delay-import library made here from MinGW-w64's import
# library of the same name, and so loaded on first use, after the program
# has restricted the search to System32 (app/systemdlls_windows.cpp).
#   dividra_delay_load(TARGET)
set(DIVIDRA_DELAY_LOADED
    authz     # Qt Core: file permissions
    netapi32  # Qt Core: shares on network paths
    userenv   # Qt Core: the user's profile folder
    version   # Qt Core: the version of Windows
    winmm     # Qt Core: precise timers
    dwmapi    # Qt's Windows platform: window frames
    wtsapi32  # Qt's Windows platform: session changes
    d3d9      # Qt's Windows platform: graphics adapter detection
    d3d11     # Qt Gui: the Direct3D 11 backend, linked in though unused
    dxgi      # Qt Gui: the same backend's adapters
)

function(dividra_delay_load target)
    find_program(DIVIDRA_DLLTOOL ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-dlltool REQUIRED)
    find_program(DIVIDRA_NM ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-nm REQUIRED)
    set(folder ${PROJECT_BINARY_DIR}/delay-load)
    file(MAKE_DIRECTORY ${folder})
    foreach(name IN LISTS DIVIDRA_DELAY_LOADED)
        find_library(import NAMES lib${name}.a NO_CACHE REQUIRED)
        # Every function the import library names, as the DLL exports it.
        execute_process(COMMAND ${DIVIDRA_NM} ${import} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL " I __imp_[A-Za-z0-9_@?$]+" symbols "${symbols}")
        list(TRANSFORM symbols REPLACE "^ I __imp_" "")
        list(REMOVE_DUPLICATES symbols)
        list(SORT symbols)
        list(JOIN symbols "\n" exports)
        file(WRITE ${folder}/${name}.def "LIBRARY ${name}.dll\nEXPORTS\n${exports}\n")
        # Named relatively and with a fixed prefix: dlltool names its members
        # and symbols after these, and the linker orders the import data by
        # them, so a path of the build's would change the program's bytes.
        execute_process(COMMAND ${DIVIDRA_DLLTOOL} --input-def ${name}.def --dllname ${name}.dll
                --output-delaylib lib${name}.a --temp-prefix ${name} --deterministic-libraries
            WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
        unset(import)
    endforeach()
    # Searched before MinGW-w64's own libraries of the same names, and
    # named relative to the build folder, where the link runs: the linker
    # orders import data by the libraries' file names, so an absolute path
    # would sort before or after MinGW-w64's /usr/… by where the build is.
    file(RELATIVE_PATH relative ${PROJECT_BINARY_DIR} ${folder})
    target_link_options(${target} BEFORE PRIVATE -L${relative})
endfunction()
