# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later

# Hardened optimised builds. On Debian, the flags dpkg-buildflags gives with
# hardening=+all, as Debian builds its packages: stack protector,
# _FORTIFY_SOURCE, format checks, PIE (the compiler's default), RELRO and
# immediate binding; Debian 12's dpkg predates the stack-clash protection
# and the control-flow protection that Debian 13's adds, so those are asked
# for here where the compiler takes them. The Windows build's flags are in
# its toolchain file, which Qt for Windows is built with too.
include(CheckCXXCompilerFlag)

if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    set(dividra_hardening_default ON)
else()
    set(dividra_hardening_default OFF)
endif()
option(DIVIDRA_HARDENING "Build with Debian's hardening flags" ${dividra_hardening_default})
if(NOT DIVIDRA_HARDENING OR CMAKE_CROSSCOMPILING)
    return()
endif()

find_program(DIVIDRA_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DIVIDRA_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags (Debian's dpkg-dev) gives the hardening flags; "
        "install it, or configure with -DDIVIDRA_HARDENING=OFF")
endif()

# What hardening=+all adds to hardening=-all, and nothing else that
# dpkg-buildflags gives (optimisation, debug information, file prefix maps
# are the build's own).
function(dividra_hardening_flags kind out)
    foreach(setting +all -all)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${setting}
                ${DIVIDRA_DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        set(flags${setting} ${flags})
    endforeach()
    list(REMOVE_ITEM flags+all ${flags-all})
    set(${out} ${flags+all} PARENT_SCOPE)
endfunction()

dividra_hardening_flags(CPPFLAGS cppflags)
dividra_hardening_flags(CXXFLAGS cxxflags)
dividra_hardening_flags(LDFLAGS ldflags)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "DIVIDRA_HAS${flag}" has)
    check_cxx_compiler_flag(${flag} ${has})
    if(${has} AND NOT flag IN_LIST cxxflags)
        list(APPEND cxxflags ${flag})
    endif()
endforeach()
if(NOT cppflags MATCHES "_FORTIFY_SOURCE" OR NOT ldflags MATCHES "-z,now")
    message(FATAL_ERROR "dpkg-buildflags gives no hardening here: ${cppflags} ${ldflags}")
endif()
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
message(STATUS "Hardened with ${cppflags};${cxxflags};${ldflags}")
