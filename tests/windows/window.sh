#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under Wine, seen from outside the process as a user sees
# it, at a given density: Windows' LogPixels set to DPI in a Wine prefix of
# its own, on a virtual X server of the given size, the program installed
# where the installer puts it, in the user's programs folder. Its title,
# and a client area of the form's size scaled to DPI (Wine's X window is
# the client area) at the position AT, or, where AT is "on-screen", wholly
# on the screen. (On a
# bare X server Wine reports no frame; the frame's part is tested natively.)
# Given the FOLDER that holds twoway-results.png, it goes on as a user
# would: the two-way worked example typed in and calculated, its four
# captions compared with that reference picture. Beside the program then
# stands PLANTED, a DLL that marks and ends any process that loads it,
# under the name of each DLL the build delay-loads (DELAY_LOADED, comma
# separated: those the program uses that Windows would look for in the
# program's folder first; one excepted, below), and Wine is told to prefer
# such a DLL to its own: the program must load none of them. Through start-up and the
# example it opens no file below a folder of the build machine (the
# BUILD_FOLDERs and the home folder) nor below C:\ProgramData, where any
# account may write, as Wine's trace of file names shows.
#   window.sh EXE DPI SCREEN AT [FOLDER PLANTED DELAY_LOADED BUILD_FOLDER...]
#     (SCREEN: WIDTHxHEIGHT; AT: X,Y or on-screen)
# With DIVIDRA_SCREENSHOT=FILE it also saves the whole window there.
set -euo pipefail
exe=$1 dpi=$2 screen=$3 at=$4
folder=${5:-} planted=${6:-} delay_loaded=${7:-}
shift $(($# < 7 ? $# : 7))
setup_uses=(display windows)
source "$(dirname "$0")/../../scripts/setup"
use_form windows-tools
# Windows scales the form by DPI / 96, rounding to the nearest pixel.
read -r _ _ form_width form_height < <(form_rect Form1)
client="$(((form_width * dpi + 48) / 96))x$(((form_height * dpi + 48) / 96))"
work=$(mktemp -d)
cleanup() {
    wineserver -k 2>/dev/null || true
    kill "${app:-}" "${xvfb:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display "$screen"
export DISPLAY=$display
wine_prefix "$work/prefix"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wineserver -w
# Wine's own processes up first, untraced: the trace is the program's.
wine_prefix "$work/prefix" --kept-up

name=$(basename "$exe")
programs="$(wine_folder LOCALAPPDATA)\\Programs\\Dividra"
installed=$(winepath -u "$programs" 2>/dev/null)
mkdir -p "$installed"
cp "$exe" "$installed/"
trace=-all
overrides=$WINEDLLOVERRIDES
if [ -n "$folder" ]; then
    trace=trace+file
    # Every DLL the build delay-loads, but version.dll: Wine's own user32
    # imports it (Windows' does not, and is a KnownDLL), so under Wine any
    # program would load a planted one. executable.sh sees that the program
    # does not import it.
    IFS=, read -r -a dlls <<<"$delay_loaded"
    [ ${#dlls[@]} -gt 1 ] || { echo "no delay-loaded DLLs named: the plant would prove nothing"; exit 1; }
    for dll in "${dlls[@]}"; do
        [ "$dll" != version ] || continue
        cp "$planted" "$installed/$dll.dll"
        overrides="$overrides;$dll=n,b"
    done
fi
(cd "$work" && WINEDEBUG=$trace WINEDLLOVERRIDES=$overrides exec wine "$programs\\$name") \
    >"$work/wine.log" 2>&1 &
app=$!
mark="$WINEPREFIX/drive_c/planted.txt"
window=$(find_window 90) || {
    grep -v '^[0-9a-f]*:trace:' "$work/wine.log"
    [ ! -f "$mark" ] || echo "the program loaded the planted $(iconv -f UTF-16LE -t UTF-8 "$mark")"
    echo "at $dpi dpi no window titled \"$form_title\" appeared"
    exit 1
}

status=0
read -r x y width height < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF}
    /Absolute upper-left Y/ {y = $NF} /^ *Width/ {w = $NF} /^ *Height/ {h = $NF} END {print x, y, w, h}')
[ "${width}x${height}" = "$client" ] || { echo "at $dpi dpi the client area is ${width}x${height}, not $client"; status=1; }
if [ "$at" = on-screen ]; then
    # Not one of its pixels past the screen's edge.
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + width)) -gt "${screen%x*}" ] ||
        [ $((y + height)) -gt "${screen#*x}" ]; then
        echo "at $dpi dpi on a $screen screen the window at $x,$y ${width}x${height} is not wholly on the screen"
        status=1
    fi
elif [ "$x,$y" != "$at" ]; then
    echo "at $dpi dpi the client area is at $x,$y, not $at"
    status=1
fi
[ -n "$folder" ] || {
    [ $status -eq 0 ] && echo "at $dpi dpi on a $screen screen: client area $client at $x,$y ($at)"
    exit $status
}

# The window's pixels, cut to the four two-way result labels; waits, at
# most twenty seconds, until they match the reference.
crop=$(for label in lblc1 lblc2 lbll1 lbll2; do form_rect "$label"; done | awk '
    NR == 1 || $1 < left { left = $1 } NR == 1 || $2 < top { top = $2 }
    $1 + $3 > right { right = $1 + $3 } $2 + $4 > bottom { bottom = $2 + $4 }
    END { printf "%dx%d+%d+%d", right - left, bottom - top, left, top }')
results() { import -window "$window" -crop "$crop" +repage "$1" 2>/dev/null; }
shows_reference() {
    for _ in $(seq 200); do
        results "$work/after.png" &&
            [ "$(compare -metric AE "$folder/twoway-results.png" "$work/after.png" null: 2>&1 || true)" = 0 ] &&
            return 0
        sleep 0.1
    done
    return 1
}
wait_until_painted "$window"
type_worked_example "$window"
if ! shows_reference; then
    differing=$(compare -metric AE "$folder/twoway-results.png" "$work/after.png" null: 2>&1 || true)
    echo "the two-way captions differ from $folder/twoway-results.png in $differing pixels"
    cp "$work/after.png" "${TMPDIR:-/tmp}/dividra-twoway-results.png"
    echo "what the window showed: ${TMPDIR:-/tmp}/dividra-twoway-results.png"
    status=1
fi
[ -z "${DIVIDRA_SCREENSHOT:-}" ] || import -window "$window" "$DIVIDRA_SCREENSHOT"
[ ! -f "$mark" ] || { echo "the program loaded the planted $(iconv -f UTF-16LE -t UTF-8 "$mark")"; status=1; }

# Every file name the program gave Windows, as the trace quotes it (its
# backslashes doubled), against the build machine's folders in Windows'
# spelling, on any drive.
builders=()
for builder in "$@" "${HOME:-}"; do
    [ "${#builder}" -gt 1 ] || continue
    builder=${builder//\//\\}
    builders+=("${builder,,}")
done
grep -ao 'L"[^"]*"' "$work/wine.log" | sed 's/^L"//; s/"$//; s/\\\\/\\/g' | sort -u >"$work/names"
grep -qiF "${programs#?:}\\$name" "$work/names" \
    || { echo "Wine's trace names no file of the program's own: the check proves nothing"; exit 1; }
while IFS= read -r opened; do
    path=${opened//\//\\}
    path=${path,,}
    path=${path#'\??\'}
    path=${path#'\\?\'}
    [[ "$path" =~ ^[a-z]: ]] && path=${path:2}
    [[ "$path" == '\programdata\'* ]] && { echo "the program asked for $opened, where any account may write"; status=1; }
    for builder in "${builders[@]}"; do
        if [ "$path" = "$builder" ] || [[ "$path" == "$builder\\"* ]]; then
            echo "the program asked for $opened, below the build machine's ${builder//\\//}"
            status=1
        fi
    done
done <"$work/names"
[ $status -eq 0 ] && echo "at $dpi dpi: window at $x,$y with a $client client area; the worked example shows its four captions;" \
    "no planted DLL loaded; of $(wc -l <"$work/names") file names asked for, none below the build machine's folders or ProgramData"
exit $status
