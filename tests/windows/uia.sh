#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows screen reader gets from the window through UI Automation.
# Debian 13's Wine 10 (Debian 12's Wine 8 deadlocks when a client walks a
# window), in a copy of the minimal trixie root, runs the executable on a
# virtual X server outside the root, and our client (uia.cpp, built here
# with MinGW against Wine 10's UI Automation headers) walks the window's
# tree as Narrator, NVDA or JAWS do: the window's name; each field an Edit
# named by its caption, in order; each button a Button named by its
# caption; the pictures named Images; no field, button or picture without a
# name; and, once the two-way worked example is typed in (by xdotool) and
# calculated, its results as the result labels' texts. Focusability, help
# text and full description are checked where Wine answers them (Wine 10
# does not).
#   uia.sh EXE CLIENT_SOURCE MINGW_COMPILER
# Like the fresh roots it acts as root, so it runs only when asked
# (DIVIDRA_FRESH_ROOT=1, which the windows test preset sets). The root with
# Wine is kept beside the minimal one, and made again with it.
set -euo pipefail
exe=$1 client=$2 compiler=$3
setup_uses=(packages tests roots display)
source "$(dirname "$0")/../../scripts/setup"
asked_as_root "the UI Automation test" "$0" "$@"
use_form windows-tools
work=$(mktemp -d)
cleanup() {
    remove_roots
    kill "${xvfb:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

wine=$(packages_of uia)
mapfile -t wine <<<"$wine"
wine_tarball=$(derived_root trixie wine "${wine[@]}")
root_copy "$wine_tarball" trixie-wine
inside wine --version 2>/dev/null | grep -q '^wine-10\.' || { echo "the root's Wine is $(inside wine --version), not 10"; exit 1; }

mkdir -p "$work/include" "$target/root/w"
cp "$target"/usr/include/wine/wine/windows/uiautomation{client,core,coreapi}.h "$work/include/"
"$compiler" -std=c++17 -O1 -Wall -Wextra -municode -I"$work/include" "$client" -o "$target/root/w/uia.exe" \
    -static -lole32 -loleaut32 -luuid
cp "$exe" "$target/root/w/"
name=$(basename "$exe")

start_virtual_display
export DISPLAY=$display
wine_inside() { inside DISPLAY="$DISPLAY" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"; }
wine_inside wineboot -i >/dev/null 2>&1
wine_inside wine "/root/w/$name" >"$work/wine.log" 2>&1 &
window=$(find_window 90) || { cat "$work/wine.log"; echo "no window titled \"$form_title\" appeared"; exit 1; }
# The tree, one element a line: type, name, focusable, help text, full description.
tree() { { wine_inside wine /root/w/uia.exe "$form_title" 2>&1 || true; } | tr -d '\r'; }
tree >"$work/before"
status=0
fail() { echo "$*"; status=1; }
names() { awk -F'\t' -v type="$1" '$1 == type { print $2 }' "$2" | paste -sd '|'; }

awk -F'\t' -v title="$form_title" '$1 == "Window" && $2 == title { found = 1 } END { exit !found }' "$work/before" ||
    { cat "$work/before"; echo "UI Automation finds no window named \"$form_title\""; exit 1; }
fields=$(form_captions QLineEdit)
[ "$(names Edit "$work/before")" = "$fields" ] || fail "the Edits are named: $(names Edit "$work/before"), not $fields"
buttons=$(form_captions QPushButton)
[ "$(names Button "$work/before")" = "$buttons" ] || fail "the Buttons are named: $(names Button "$work/before"), not $buttons"
images=$(names Image "$work/before")
[ "$(awk -F'|' '{ print NF }' <<<"$images")" = 3 ] || fail "the Images are: $images, not the two diagrams and the logo"
unnamed=$(awk -F'\t' '($1 == "Edit" || $1 == "Button" || $1 == "Image" || $3 == "focusable") && $2 == ""' "$work/before")
[ -z "$unnamed" ] || fail "without a name: $unnamed"

# The two-way worked example; the results are the result labels' texts,
# with the decimal comma whatever the locale.
type_worked_example "$window"
results='C1 = 4,692192 µF\.|C2 = 4,692192 µF\.|L1 = 0,68 mH\.|L2 = 0,68 mH\.'
shown=""
for _ in $(seq 40); do
    tree >"$work/after"
    shown=$(names Text "$work/after" | tr '|' '\n' | grep -E "^($results)$" | paste -sd '|' || true)
    [ "$(awk -F'|' '{ print NF }' <<<"$shown")" = 4 ] && break
    sleep 0.5
done
[ "$(awk -F'|' '{ print NF }' <<<"$shown")" = 4 ] ||
    fail "after the worked example the texts are: $(names Text "$work/after")"

# Where the provider answers them, each field is focusable, has no help
# text, and has its section first in its full description. Wine 10 answers
# E_NOTIMPL, a failure's number, or has no Windows 10 interface: what no
# field is answered for goes unchecked, and the test says it skipped it.
wrong=$(awk -F'\t' 'function answered(value) { return value !~ /^(E_NOTIMPL|E_NOINTERFACE|0x[0-9a-f]+)$/ }
    $1 == "Edit" && ((answered($3) && $3 != "focusable") || (answered($4) && $4 != "") ||
                     (answered($5) && $5 !~ /^[23] vie: /))' "$work/before")
[ -z "$wrong" ] || fail "fields whose focusability, help text or full description is wrong: $wrong"
unchecked=$(awk -F'\t' 'function answered(value) { return value !~ /^(E_NOTIMPL|E_NOINTERFACE|0x[0-9a-f]+)$/ }
    $1 == "Edit" { focusable += answered($3); help += answered($4); full += answered($5) }
    END { if (!focusable) print "focusability"; if (!help) print "help text"; if (!full) print "full description" }' \
    "$work/before" | paste -sd ',' | sed 's/,/, /g')
[ $status -eq 0 ] || exit $status
echo "UI Automation under Wine 10: the window, 8 Edits and 6 Buttons named by their captions," \
    "3 named Images, none unnamed; the worked example's four results as texts: $shown"
[ -z "$unchecked" ] || skipped "Wine answers no field's $unchecked, which so go unchecked"
exit 0
