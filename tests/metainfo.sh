#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metainfo, validated offline by appstreamcli, which fails on
# any error or warning: the file itself, or, given a folder (an unpacked
# package), the metainfo there with the desktop entry and icons beside it,
# as lintian validates a package. AppStream 1.0 (Debian 13) warns too where
# a component names no homepage: Dividra has no web site, so that warning
# alone is let pass.
#   metainfo.sh FILE|FOLDER
set -euo pipefail
status=0
validate=validate
[ -d "$1" ] && validate=validate-tree
report=$(appstreamcli "$validate" --no-net "$1" 2>&1) || status=$?
echo "$report"
[ $status -eq 0 ] && exit 0
issues=$(grep -E '^\s*[EW]: ' <<<"$report" || true)
[ -n "$issues" ] && ! grep -qv ': url-homepage-missing$' <<<"$issues" || exit 1
echo "only the missing homepage, which Dividra has none of"
