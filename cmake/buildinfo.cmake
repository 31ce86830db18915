# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes a record of what made a build's published files, as Debian's
# .buildinfo files record it: the commit, the Debian release, and the exact
# version of each package of the toolchain; for the Windows build also the
# Qt source and patches Qt for Windows was built from. Two builds whose
# records differ used other tools, and need not give the same bytes;
# scripts/reproduce compares the records first.
#   cmake -DOUTPUT=FILE -DSOURCE=DIR "-DPACKAGES=a;b" [-DQT=PREFIX] -P buildinfo.cmake

# The commit, read from the repository's files: git itself need not be
# installed where the build runs (the Windows build's root has none).
set(commit unknown)
if(EXISTS ${SOURCE}/.git/HEAD)
    file(READ ${SOURCE}/.git/HEAD head)
    string(STRIP "${head}" head)
    if(head MATCHES "^ref: (.+)$")
        set(ref ${CMAKE_MATCH_1})
        if(EXISTS ${SOURCE}/.git/${ref})
            file(READ ${SOURCE}/.git/${ref} commit)
        elseif(EXISTS ${SOURCE}/.git/packed-refs)
            file(STRINGS ${SOURCE}/.git/packed-refs packed REGEX " ${ref}$")
            string(REGEX REPLACE " .*" "" commit "${packed}")
        endif()
    else()
        set(commit ${head})
    endif()
    string(STRIP "${commit}" commit)
endif()

file(STRINGS /etc/os-release codename REGEX "^VERSION_CODENAME=")
string(REPLACE "VERSION_CODENAME=" "" codename "${codename}")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)

set(record "Format: 1.0\nSource: dividra\nCommit: ${commit}\nBuild-Origin: Debian\n")
string(APPEND record "Build-Release: ${codename}\nBuild-Architecture: ${architecture}\nInstalled-Build-Depends:\n")
list(SORT PACKAGES)
foreach(package IN LISTS PACKAGES)
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
        OUTPUT_VARIABLE version RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR version STREQUAL "")
        message(FATAL_ERROR "buildinfo: the package ${package} is not installed")
    endif()
    string(APPEND record " ${package} (= ${version})\n")
endforeach()
if(QT)
    # Qt for Windows records the Debian source and its patches (windows-qt).
    file(STRINGS ${QT}/debian-source.txt qt_source)
    string(APPEND record "Qt-Source:\n")
    foreach(line IN LISTS qt_source)
        string(APPEND record " ${line}\n")
    endforeach()
    file(GLOB patches RELATIVE ${SOURCE} ${SOURCE}/cmake/qt-patches/*.patch)
    list(SORT patches)
    string(APPEND record "Qt-Patches:\n")
    foreach(patch IN LISTS patches)
        file(SHA256 ${SOURCE}/${patch} sum)
        string(APPEND record " ${sum} ${patch}\n")
    endforeach()
endif()
file(WRITE ${OUTPUT} "${record}")
