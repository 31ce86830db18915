# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later

# A test that skips ends with the status scripts/lib/skip.sh gives it, and
# CTest counts it as skipped, never as passed; which skips a run may report
# is for tests/expected-skips.txt to say (ctest_all_run).
file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/lib/skip.sh dividra_skip_status REGEX "^skip_status=[0-9]+$")
string(REPLACE "skip_status=" "" DIVIDRA_SKIP_STATUS "${dividra_skip_status}")
if(NOT DIVIDRA_SKIP_STATUS)
    message(FATAL_ERROR "scripts/lib/skip.sh states no skip_status")
endif()

# Makes every test of the calling folder count that status as skipped: the
# last thing each folder of tests does.
function(dividra_count_skips)
    get_property(tests DIRECTORY PROPERTY TESTS)
    set_tests_properties(${tests} PROPERTIES SKIP_RETURN_CODE ${DIVIDRA_SKIP_STATUS})
endfunction()

# A test that reports itself skipped, saying WHY.
function(dividra_add_skipped_test name why)
    add_test(NAME ${name} COMMAND bash -c "source \"$0\" && skipped \"$1\"" ${PROJECT_SOURCE_DIR}/scripts/lib/skip.sh "${why}")
endfunction()
