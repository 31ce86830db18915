# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later

# The Linux build's own tests, each with why it is Linux's; all carry the
# label "linux", which the Windows test preset leaves out.
get_property(dividra_common_tests DIRECTORY PROPERTY TESTS)

# The packaging files are checked by the desktop's own validators, and the
# Windows resource script is compiled, so that none of them can rot: Linux
# files, and the resource script that the Windows build compiles for real.
dividra_add_tool_test(desktop_entry_valid desktop-file-validate COMMAND desktop-file-validate
    ${PROJECT_BINARY_DIR}/packaging/${DIVIDRA_APP_ID}.desktop)
dividra_add_tool_test(metainfo_valid appstreamcli COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/metainfo.sh
    ${PROJECT_BINARY_DIR}/packaging/${DIVIDRA_APP_ID}.metainfo.xml)
dividra_add_tool_test(windows_resource_compiles x86_64-w64-mingw32-windres COMMAND x86_64-w64-mingw32-windres
    --preprocessor=${CMAKE_CXX_COMPILER} --preprocessor-arg=-E --preprocessor-arg=-xc
    --preprocessor-arg=-DRC_INVOKED
    -i ${PROJECT_BINARY_DIR}/packaging/dividra.rc -O coff
    -o ${CMAKE_CURRENT_BINARY_DIR}/dividra.res)

# The program the .deb ships is hardened as Debian's packages are; the
# package is made afresh for it, as for the Windows packages' tests. The
# optimised builds are hardened; the sanitizers' and the debug build are
# not, and publish nothing.
if(DIVIDRA_HARDENING)
    add_executable(hardening_probe hardening_probe.cpp)
    add_test(NAME deb_made COMMAND ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake)
    set_tests_properties(deb_made PROPERTIES WORKING_DIRECTORY ${PROJECT_BINARY_DIR} FIXTURES_SETUP deb)
    dividra_add_tool_test(deb_program_hardened hardening-check COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/hardening.sh
        ${PROJECT_BINARY_DIR}/${DIVIDRA_DEB} /usr/bin/${DIVIDRA_EXECUTABLE} $<TARGET_FILE:hardening_probe>)
    set_tests_properties(deb_program_hardened PROPERTIES FIXTURES_REQUIRED deb)
endif()

# The artwork generator, a tool of the Linux build, exits 1 on a layout
# that does not fit.
add_test(NAME artwork_refuses_a_layout_that_does_not_fit
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/artwork_does_not_fit.sh $<TARGET_FILE:dividra_artwork>)

# The window as the application starts it, ending after its first paint:
# the files it opens, seen by strace, and a Wayland desktop, both Linux's.
qt_add_executable(firstpaint firstpaint.cpp)
target_link_libraries(firstpaint PRIVATE dividra_window dividra_runtime)
dividra_add_tool_test(startup_opens_no_picture_or_image_plugin strace
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/startup_files.sh $<TARGET_FILE:firstpaint>)
dividra_add_tool_test(wayland_native_client weston
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wayland.sh $<TARGET_FILE:firstpaint> ${PROJECT_BINARY_DIR}/form.json)

# Application objects made inside test functions, whose event loop never
# runs under QTest on Windows (there windows_window_under_wine starts the
# real executable).
dividra_add_test(tst_startup SOURCES tst_startup.cpp LIBRARIES dividra_window dividra_runtime)

# Qt's private API turns accessibility on as a screen reader would, through
# Qt's AT-SPI bridge, Linux's. Qt's CMake files name its headers whether or
# not they are installed: without them, say so here rather than fail to
# compile. (Qt 6.8 wraps each folder in a generator expression.)
get_target_property(dividra_gui_private Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
string(REGEX MATCH "/[^;>]*" dividra_gui_private "${dividra_gui_private}")
if(NOT EXISTS "${dividra_gui_private}")
    message(FATAL_ERROR "The tests need Qt's private headers, which are missing from ${dividra_gui_private}: "
        "on Debian, install qt6-base-private-dev (or configure with -DBUILD_TESTING=OFF)")
endif()
dividra_add_test(tst_accessibility SOURCES tst_accessibility.cpp formfixture.h
    LIBRARIES dividra_window dividra_runtime Qt6::GuiPrivate)

# The README's first command on fresh minimal Debian roots, the current
# stable among them, and the package built here installed into others.
# They act as root, need the network's Debian mirror and take minutes: they
# run only when their preset asks (scripts/test does, after cpack).
# On Debian 13 scripts/web too (on Debian 12 it needs the security suite,
# which a minimal root does not list). Then the README's build by hand, on
# Debian 12 with a standard installation's sources. The preset runs two at
# a time, much of their time being downloads and unpacking; the roots of
# one release share apt's downloads, which apt locks, so not at once.
foreach(release bookworm trixie)
    add_test(NAME fresh_root_${release} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/fresh-root.sh ${release}
        ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/${DIVIDRA_DEB} ${DIVIDRA_EXECUTABLE}
        $<$<STREQUAL:${release},trixie>:web>)
    set_tests_properties(fresh_root_${release} PROPERTIES RESOURCE_LOCK ${release}_root)
endforeach()
add_test(NAME readme_by_hand_bookworm COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/by-hand.sh bookworm ${PROJECT_SOURCE_DIR})
set_tests_properties(readme_by_hand_bookworm PROPERTIES RESOURCE_LOCK bookworm_root)
# Signing in the Windows build's root, as hosts other than Debian 12 sign,
# puts the password on no command line.
add_test(NAME signing_password_on_no_command_line COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/password-unseen.sh)
set_tests_properties(fresh_root_bookworm fresh_root_trixie readme_by_hand_bookworm
    signing_password_on_no_command_line PROPERTIES LABELS fresh-root TIMEOUT 1500)

get_property(dividra_linux_tests DIRECTORY PROPERTY TESTS)
list(REMOVE_ITEM dividra_linux_tests ${dividra_common_tests})
set_property(TEST ${dividra_linux_tests} APPEND PROPERTY LABELS linux)
