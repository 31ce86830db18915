#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as the .deb ships it, hardened as Debian hardens its packages,
# checked by Debian's hardening-check: position-independent, stack
# protected, read-only relocations, immediate binding. Two of its verdicts
# cannot speak for the program on Debian 12, so a probe built with the
# program's flags answers for them:
# - "Control flow integrity" needs every object linked in to be marked, and
#   Debian 12's C start files (Scrt1.o, crti.o, crtn.o) are not, whatever
#   the program's flags: the probe's own code must begin its functions
#   with endbr64, as -fcf-protection makes it;
# - "Fortify Source functions" needs a libc call whose size the compiler
#   knows, and the program has none (its one copy, of a picture's pixels,
#   has a size known at run time): the probe's copy must be the checked one.
#   hardening.sh DEB PROGRAM PROBE   (PROGRAM: its path inside the package)
set -euo pipefail
deb=$1 program=$2 probe=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
status=0
# Newer hardening-check also asks for branch protection, arm64's BTI and PAC:
# nothing an amd64 program carries.
unasked=(--nocfprotection --nofortify)
[[ "$(hardening-check --help 2>&1)" == *--nobranchprotection* ]] && unasked+=(--nobranchprotection)
hardening-check "${unasked[@]}" "$work$program" || status=1
verdict=$(hardening-check "$probe" | grep "Fortify Source functions" || true)
[[ "$verdict" == *": yes" ]] || { echo "the probe built with the program's flags: $verdict"; status=1; }
objdump -d --disassemble=main "$probe" | grep -c endbr64 >/dev/null \
    || { echo "the probe's main has no endbr64: the program's flags have no -fcf-protection"; status=1; }
[ $status -eq 0 ] && echo "$program in ${deb##*/}: hardened; the same flags fortify the probe's copy"
exit $status
