# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later

# The pinned versions of versions.env, each as DIVIDRA_PINNED_<NAME>
# (windows_qt: DIVIDRA_PINNED_WINDOWS_QT).
file(STRINGS ${PROJECT_SOURCE_DIR}/versions.env dividra_pins REGEX "^[a-z_]+=")
foreach(pin IN LISTS dividra_pins)
    string(REGEX MATCH "^([a-z_]+)=(.+)$" matched "${pin}")
    string(TOUPPER ${CMAKE_MATCH_1} name)
    set(DIVIDRA_PINNED_${name} ${CMAKE_MATCH_2})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/versions.env)
