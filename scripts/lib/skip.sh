# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# How a test reports itself skipped: its reason, then the status that every
# test's SKIP_RETURN_CODE (cmake/skips.cmake, which reads it here) makes
# CTest count as skipped, never as passed. Which skips a run may report,
# tests/expected-skips.txt says.
skip_status=77

# Ends the test as skipped, saying why.
#   skipped WHY
skipped() {
    echo "skipped: $*"
    exit "$skip_status"
}
