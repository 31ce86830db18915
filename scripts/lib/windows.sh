# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build, natively on Debian 12 or in its root elsewhere; signing;
# Wine.
use_lib packages build display

# Where the Windows build is made: natively on Debian 12 (windows_release),
# whose Qt tools, MinGW-w64 and NSIS make it; on any other host (or where
# DIVIDRA_WINDOWS_ROOT=1 asks for it) inside a Debian 12 root holding
# those same packages (scripts/windows-root), so that every host makes the
# same bytes. Inside that root it is native again.
windows_root_wanted() {
    [ -z "${DIVIDRA_IN_WINDOWS_ROOT:-}" ] || return 1
    [ "${DIVIDRA_WINDOWS_ROOT:-}" = 1 ] && return 0
    [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" != "$windows_release" ]
}

# What the Windows build's root holds: the packages of the Windows build
# and its tests, and sudo for its user (the UI Automation test makes a root
# of its own).
windows_root_needs=(build windows-qt windows windows-root-user)

# What the Windows build's root takes over from the caller's environment,
# named once: through_windows_root hands it to windows-root, which passes
# it on inside. The signing password is not among it: it crosses as a file.
windows_root_passed=(SOURCE_DATE_EPOCH DIVIDRA_QT_BACKGROUND DIVIDRA_SIGN_PASSWORD_FILE DIVIDRA_SIGN_TIMESTAMP)

# Runs COMMAND inside a new copy of the Windows build's Debian 12 root, as
# the calling user, in this checkout (mounted at its own path, as are the
# cache of Qt for Windows and each FOLDER), with what it prints reaching
# the caller. Needs root: through sudo where we are not. A password given
# in DIVIDRA_SIGN_PASSWORD goes in as a file only its user reads, removed
# afterwards: what sudo and chroot run with is on their command lines,
# which every local user may read in /proc.
#   through_windows_root [--bind FOLDER]... COMMAND [ARGUMENT...]
through_windows_root() (
    local cache="${XDG_CACHE_HOME:-$HOME/.cache}/dividra" binds=() passed=() name secrets
    if [ "$(id -u)" -ne 0 ] && { ! command -v sudo >/dev/null || ! sudo -v; }; then
        echo "The Windows build goes through a Debian 12 root on this machine, which takes root rights" \
            "(chroot, mount): run this as root, or as a user sudo lets act as root" >&2
        return 1
    fi
    mkdir -p "$cache"
    if [ -z "${DIVIDRA_SIGN_PASSWORD_FILE:-}" ] && [ -n "${DIVIDRA_SIGN_PASSWORD+set}" ]; then
        secrets=$(mktemp -d)
        trap 'rm -rf "$secrets"' EXIT
        (umask 077 && printf '%s' "$DIVIDRA_SIGN_PASSWORD" >"$secrets/password")
        DIVIDRA_SIGN_PASSWORD_FILE=$secrets/password
    fi
    unset DIVIDRA_SIGN_PASSWORD
    if [ -n "${DIVIDRA_SIGN_PASSWORD_FILE:-}" ]; then
        DIVIDRA_SIGN_PASSWORD_FILE=$(realpath "$DIVIDRA_SIGN_PASSWORD_FILE")
        binds+=(--bind "$(dirname "$DIVIDRA_SIGN_PASSWORD_FILE")")
    fi
    for name in "${windows_root_passed[@]}"; do
        [ -z "${!name:-}" ] || passed+=("$name=${!name}")
    done
    # The roots themselves stay in root's cache, wherever the user's is.
    as_root -u XDG_CACHE_HOME DIVIDRA_USER="$(id -u):$(id -g)" DIVIDRA_CACHE="$cache" "${passed[@]}" \
        "$root/scripts/windows-root" "${binds[@]}" "$@"
)

# Waits for Qt for Windows where .ci/run builds it in the background
# (DIVIDRA_QT_BACKGROUND); fails at once, with its log, where that failed,
# rather than building it a second time.
wait_for_background_qt() {
    [ -n "${DIVIDRA_QT_BACKGROUND:-}" ] || return 0
    echo "Waiting for Qt for Windows, building beside the tests"
    flock "$DIVIDRA_QT_BACKGROUND/lock" true
    if [ "$(cat "$DIVIDRA_QT_BACKGROUND/status" 2>/dev/null)" != 0 ]; then
        echo "Qt for Windows, built in the background, failed:" >&2
        tail -n 40 "$DIVIDRA_QT_BACKGROUND/log" >&2
        return 1
    fi
}

# Builds the Windows executable (build/windows): Qt for Windows first where
# the cache lacks it (scripts/windows-qt), and the native picture decoder
# the cross build runs (build/windows-tools). On Debian 12 or in its root
# only: scripts/windows takes the other hosts there.
build_windows() {
    if windows_root_wanted; then
        echo "build_windows runs on Debian 12 or inside its root: scripts/windows takes this machine there" >&2
        return 1
    fi
    install_for build windows
    wait_for_background_qt
    DIVIDRA_WINDOWS_QT=$("$root/scripts/windows-qt")
    export DIVIDRA_WINDOWS_QT
    build windows-tools
    build windows
}

# Makes signed copies of the Windows packages and the program in FOLDER,
# with their SHA256SUMS, signed with the PKCS#12 KEY by scripts/sign (its
# password from the environment, as that script says); the built program
# stays unsigned.
#   sign_windows KEY FOLDER
sign_windows() {
    rm -rf "$2" && mkdir -p "$2"
    (cd "$root/build/windows" && DIVIDRA_SIGN_KEY=$1 DIVIDRA_SIGN="$root/scripts/sign" \
        cpack -B "$2" >"$2/cpack.log" 2>&1) || { cat "$2/cpack.log"; return 1; }
}

# Makes the Wine prefix FOLDER on first use and exports it as WINEPREFIX,
# with Wine's messages off. With --kept-up its server and system processes
# start to stay up between programs (wineserver -k ends them): started here,
# with their output elsewhere, they hold no test's output open, for which
# ctest would wait. Without it, it returns once the set-up's processes have
# ended, and wineserver -w waits for the programs run after. DISPLAY must
# name the X server to draw on.
#   wine_prefix FOLDER [--kept-up]
wine_prefix() {
    local kept_up=false
    [ "${2:-}" = --kept-up ] && kept_up=true
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    # The server first: a new prefix's set-up would start one of its own,
    # not kept up. One already up for the prefix (exit status 2) serves.
    if $kept_up; then
        wineserver -p || [ $? -eq 2 ]
    fi
    [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
    if $kept_up; then
        wine cmd /c exit >/dev/null 2>&1 </dev/null
    else
        wineserver -w
    fi
}

# The Windows path of one of the Wine user's folders, as Windows names it
# in the environment (LOCALAPPDATA, APPDATA …).
#   wine_folder NAME
wine_folder() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }

# The Windows tests' own Wine prefix, kept in the build folder and up. No
# window manager runs on the virtual display, and Wine's X11 driver waits a
# second for one each time it shows or hides a window it lets one manage:
# two seconds for each window a suite opens, five minutes over them all.
# The tests' windows are unmanaged, as Wine offers ("Managed" off); with no
# window manager, nothing else differs.
start_wine() {
    wine_prefix "$root/build/windows/wine" --kept-up
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

# Runs a command (ctest --preset windows ...) with what the Windows tests
# need: a virtual X server for Wine to draw on, and Wine.
test_windows() (
    start_virtual_display
    trap 'wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
    export DISPLAY=$display
    start_wine
    cd "$root" && "$@"
)
