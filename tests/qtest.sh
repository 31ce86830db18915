#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a QTest program for CTest. A QSKIP still ends the program with status
# 0: a run that failed nothing but skipped a function counts as skipped
# (which the scripts let pass only where tests/expected-skips.txt expects
# it); a run that failed keeps its status, whatever else it skipped.
#   qtest.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1
status=$?
cat "$log"
source "$(dirname "$0")/../scripts/lib/skip.sh"
[ $status -eq 0 ] && grep -q '^SKIP   : ' "$log" && skipped "a QTest function, named above"
exit $status
