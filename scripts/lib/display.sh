# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# A virtual X server, the form's window on it, and what a user does there.
use_lib form

# Starts a virtual X server on a free display, its screen 1024x768 unless
# SIZE says otherwise; sets $display and $xvfb (its pid). Xvfb picks the
# display itself and tells it once it is ready.
#   start_virtual_display [SIZE] [XVFB_OPTION...]   (SIZE: WIDTHxHEIGHT)
start_virtual_display() {
    local fifo_dir size=1024x768
    if [[ "${1:-}" =~ ^[0-9]+x[0-9]+$ ]]; then
        size=$1
        shift
    fi
    fifo_dir=$(mktemp -d) # a private folder: no other process can take the name
    mkfifo "$fifo_dir/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$fifo_dir/display" >/dev/null 2>&1 &
    xvfb=$!
    local number=""
    read -r number <"$fifo_dir/display" || true
    rm -rf "$fifo_dir"
    if [ -z "$number" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    display=":$number"
}

# Prints the id of the form's window once it is shown on the X server that
# DISPLAY names, waiting at most SECONDS; prints nothing and fails when it
# does not appear. xdotool gives up a search when a window it looks at
# goes away meanwhile (Wine makes and destroys windows as it starts), so
# the search is asked again until the time is up.
#   find_window SECONDS
find_window() {
    local title window deadline=$((SECONDS + $1))
    title=$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$form_title")
    while [ $SECONDS -lt $deadline ]; do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) || true
        [ -z "$window" ] || { echo "$window"; return 0; }
        sleep 0.2
    done
    return 1
}

# Waits, at most ten seconds, until the X window WINDOW has painted: mapped
# is not yet painted, and a painted form shows its pictures, many colours,
# not a plain background. Fails, saying so, when it does not.
#   wait_until_painted WINDOW
wait_until_painted() {
    local colours=0
    for _ in $(seq 100); do
        colours=$(import -window "$1" -format %k info: 2>/dev/null || echo 0)
        [ "$colours" -gt 16 ] && return 0
        sleep 0.1
    done
    echo "the window opened but did not paint within ten seconds ($colours colours)" >&2
    return 1
}

# Shows a program's window on a virtual X server, waits until it has
# painted its pictures, and saves a screenshot of the screen. Fails, saving
# nothing and saying why, when no window opens or it does not paint.
# PROGRAM may be a function that starts the program (with DISPLAY and
# QT_QPA_PLATFORM set).
#   screenshot_window PROGRAM FILE
screenshot_window() (
    local app=$1 screenshot=$2 window
    start_virtual_display
    trap 'kill "${app_pid:-}" "$xvfb" 2>/dev/null || true' EXIT
    export DISPLAY=$display
    QT_QPA_PLATFORM=xcb "$app" &
    app_pid=$!
    window=$(find_window 30) || { echo "the window did not open within 30 seconds" >&2; return 1; }
    wait_until_painted "$window"
    import -window root "$screenshot"
)

# Types the two-way worked example into the form's window, as a user does:
# a click into the tweeter field; Tab goes on to the woofer and the
# frequency; then a click on "Calcola".
#   type_worked_example WINDOW   (an X window id; DISPLAY names its server)
type_worked_example() {
    local tweeter calculate
    tweeter=$(form_centre txttweeter)
    calculate=$(form_centre Command1)
    # shellcheck disable=SC2086 # "X Y"
    xdotool mousemove --window "$1" $tweeter click 1
    xdotool type --delay 50 8
    xdotool key Tab
    xdotool type --delay 50 8
    xdotool key Tab
    xdotool type --delay 50 3000
    # shellcheck disable=SC2086
    xdotool mousemove --window "$1" $calculate click 1
}
