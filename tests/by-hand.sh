#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's build by hand, run as written on a machine that has nothing
# else: a minimal Debian root (debootstrap --variant=minbase) of the given
# release, with apt's sources as a standard installation lists them (the
# release, its updates and its security suite), the committed sources
# cloned into it, and there the lines between the README's by-hand markers,
# one after another, as root (sudo passes the command through) and
# answering yes to apt. So only the packages those lines name are
# installed: a package the README forgets fails the build here.
#   by-hand.sh RELEASE SOURCE_DIR   (RELEASE: bookworm, trixie)
# Like the fresh roots it acts as root, so it runs only when asked
# (DIVIDRA_FRESH_ROOT=1, which ctest --preset fresh-root sets).
set -euo pipefail
release=$1 source=$2
name="readme_by_hand_$release"
setup_uses=(tests roots)
source "$source/scripts/setup"
asked_as_root "$name" "$0" "$@"

tarball=$(minimal_root "$release")
trap remove_roots EXIT
root_copy "$tarball" "$release"
git clone --quiet "$source" "$target/root/dividra"
block=$(awk '/^<!-- by-hand -->$/ { on = 1; next } /^<!-- end by-hand -->$/ { on = 0 } on && !/^```/' \
    "$target/root/dividra/README.md")
grep -q '^cmake ' <<<"$block" || { echo "$name: the README marks no by-hand block with cmake lines"; exit 1; }

standard_sources "$release"
echo 'APT::Get::Assume-Yes "true";' >"$target/etc/apt/apt.conf.d/90yes"
printf '#!/bin/sh\nexec "$@"\n' >"$target/usr/bin/sudo"
chmod 755 "$target/usr/bin/sudo"

# Each line as a shell runs it from the checkout: it fails where any of its
# commands does.
log=$(mktemp)
start=$(date +%s)
while IFS= read -r line; do
    [ -n "$line" ] || continue
    echo "+ $line" >>"$log"
    inside DEBIAN_FRONTEND=noninteractive bash -o pipefail -c "cd /root/dividra && $line" >>"$log" 2>&1 \
        || { tail -n 30 "$log"; echo "$name: the README's by-hand line failed: $line"; exit 1; }
done <<<"$block"
# What the lines build, where the build says it put it.
for made in build/app/executable-path build/web/page-path; do
    file=$(cat "$target/root/dividra/$made" 2>/dev/null || true)
    [ -n "$file" ] && [ -s "$target$file" ] || { tail -n 30 "$log"; echo "$name: nothing built at ${file:-$made}"; exit 1; }
done
rm -f "$log"
echo "$name: the README's $(grep -c . <<<"$block") by-hand lines built the program and the page in $(($(date +%s) - start)) s"
