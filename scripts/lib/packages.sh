# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages each need brings, and installing them: the one table,
# install_for, the page test's Node modules, locales.

# The Debian packages each need brings, in this one table; a script
# installs the needs it has with install_for.
declare -gA needs=(
    # Building the window (dpkg-dev gives Debian's hardening flags), and
    # the narrow face it falls back on; Qt SVG draws the pictures as vectors;
    # jq reads the form as the build wrote it (use_form).
    [build]="cmake ninja-build g++ dpkg-dev qt6-base-dev qt6-svg-dev fonts-freefont-ttf jq"
    # The browser edition: the page generator (Qt, hardened with dpkg-dev's
    # flags), the numeric core compiled for WebAssembly (clang, lld, libc++
    # and the WASI libc for wasm32), and FreeSans cut to the page's
    # characters as WOFF2 (fontTools, Brotli).
    [web]="cmake ninja-build g++ dpkg-dev qt6-base-dev fonts-freefont-ttf jq clang-$clang_major lld-$clang_major
        libc++-$clang_major-dev-wasm32 libclang-rt-$clang_major-dev-wasm32 fonttools python3-brotli"
    # Its tests, driven by Node (its modules from npm, which a Node from
    # elsewhere may bring itself): in headless Chromium and Firefox ESR,
    # and in WebKitGTK's MiniBrowser on a virtual X server; the site
    # served by nginx.
    [web-test]="chromium firefox-esr webkit2gtk-driver xvfb nodejs nginx"
    # Serving the site (scripts/web --serve): Debian's nginx, run as the
    # calling user, never as the system's service.
    [serve]="nginx"
    [npm]="npm"
    # Opening it: Qt's Italian texts, and Qt's Wayland plugin for a Wayland desktop.
    [run]="qt6-translations-l10n qt6-wayland"
    # A window on a virtual X server, and its screenshot.
    [screenshot]="xvfb xauth xdotool imagemagick"
    # The tests of the normal build: Qt's private API for the accessibility
    # suite, locales for the text rules, the validators and the Windows
    # resource compiler that check the packaging files, strace to see which
    # files the window opens, a headless Weston, lintian for the package,
    # hardening-check (devscripts) for its program, and DejaVu Sans Mono, too wide
    # for the form, which the artwork generator must refuse.
    [test]="qt6-translations-l10n qt6-base-private-dev locales desktop-file-utils appstream
        binutils-mingw-w64-x86-64 strace lintian devscripts weston qt6-wayland fonts-dejavu-core"
    # The whole run besides: the fuzzer, valgrind, the fresh roots (and
    # tesseract, which reads their windows' captions), REUSE, and git, with
    # which the fresh roots and the second build clone the checkout and
    # REUSE knows what git ignores; openssl makes the throwaway signing key.
    [test-all]="clang libclang-rt-dev valgrind debootstrap xvfb xauth xdotool imagemagick tesseract-ocr reuse git openssl"
    # libFuzzer: clang and its runtime (named so on Debian 12 and 13 alike).
    [fuzz]="cmake ninja-build clang libclang-rt-dev"
    # The benchmarks: Google Benchmark, Xlib, xcalc with its fonts, and
    # dbus-x11, which autolaunches a bus where there is none.
    [bench]="libbenchmark-dev libx11-dev xvfb xauth x11-apps xfonts-base dbus-daemon dbus-bin dbus-x11"
    # Qt for Windows: the host's Qt tools, the cross compiler, Debian's
    # source package unpacked and patched.
    [windows-qt]="cmake ninja-build qt6-base-dev g++-mingw-w64-x86-64-posix dpkg-dev patch xz-utils"
    # The Windows program and its tests: Qt's Italian texts to build in,
    # Wine, NSIS for the installer, icoutils to read the executable's
    # resources, a virtual X server with the tools that look at Wine's
    # window, debootstrap for the Debian 13 root whose Wine 10 the UI
    # Automation test runs, osslsigncode and openssl to sign.
    [windows]="qt6-translations-l10n g++-mingw-w64-x86-64-posix wine wine64 nsis icoutils unzip
        xvfb xauth xdotool x11-utils imagemagick debootstrap osslsigncode openssl"
    # Elsewhere than on Debian 12, the Debian 12 root the Windows build is made in;
    # inside it, sudo gives the calling user the rights it has outside.
    [windows-root]="debootstrap"
    [windows-root-user]="sudo"
    # Debian 13's Wine, in a root of its own, for the UI Automation test.
    [uia]="wine wine64 libwine-dev"
)

# Prints the packages of the named needs, one a line, each once.
#   packages_of NEED...
packages_of() {
    local need
    for need in "$@"; do
        [ -n "${needs[$need]:-}" ] || { echo "packages_of: no need called $need" >&2; return 1; }
        printf '%s\n' ${needs[$need]}
    done | sort -u
}

# Installs the packages of the named needs that are not installed yet.
# Where it cannot, it says why: no root and no sudo, apt's sources out of
# reach, or packages apt does not know (left in $unknown_packages for the
# caller to explain).
#   install_for NEED...
unknown_packages=()
install_for() {
    local need listed wanted=() missing=() package log status=0
    for need in "$@"; do
        [ -n "${needs[$need]:-}" ] || { echo "install_for: no need called $need" >&2; return 1; }
        read -r -d '' -a listed <<<"${needs[$need]}" || true
        wanted+=("${listed[@]}")
    done
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        echo "Installing ${missing[*]} needs root: run this as root, or install sudo" >&2
        return 1
    fi
    # One of the scripts at a time: CI builds Qt for Windows beside the tests.
    # apt-get update reports an unreachable mirror as a warning only.
    log=$(mktemp)
    as_root DEBIAN_FRONTEND=noninteractive flock /var/lock/dividra-apt apt-get update -q 2>&1 | tee "$log" || status=$?
    if [ $status -ne 0 ] || grep -qE '^(W|E|Err): .*(Failed to fetch|Temporary failure|Could not|Unable to connect)' "$log"; then
        echo "apt-get update could not read apt's sources: is the network, and the Debian mirror, reachable?" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    unknown_packages=()
    for package in "${missing[@]}"; do
        apt-cache show --no-all-versions "$package" >/dev/null 2>&1 || unknown_packages+=("$package")
    done
    if [ ${#unknown_packages[@]} -ne 0 ]; then
        echo "apt knows no package called ${unknown_packages[*]}: none of apt's sources on this machine offers it" >&2
        return 1
    fi
    as_root DEBIAN_FRONTEND=noninteractive flock /var/lock/dividra-apt \
        apt-get install -y -q --no-install-recommends "${missing[@]}" \
        || { echo "apt-get install ${missing[*]} failed (above, apt's own words)" >&2; return 1; }
    commit_time
}

# Installs the page test's Node modules as its lockfile pins them, once:
# playwright-core, which drives Debian's Chromium and downloads no browser.
web_test_modules() {
    command -v npm >/dev/null || install_for npm
    local folder="$root/tests/web"
    if ! cmp -s "$folder/package-lock.json" "$folder/node_modules/.package-lock.json" 2>/dev/null; then
        (cd "$folder" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    fi
}

# Makes the named UTF-8 locales (it_IT …) where they are missing.
ensure_locales() {
    local locale
    for locale in "$@"; do
        locale -a | grep -qi "^${locale}\.utf-\?8$" || as_root localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
    done
}
