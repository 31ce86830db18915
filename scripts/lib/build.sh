# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# Building a preset, and what a build makes: the program, the page, the
# packages; the fuzzer run over the core.

# Configures and builds one preset of CMakePresets.json (release, the build
# with tests, by default; app is the program alone).
build() {
    local preset=${1:-release}
    (cd "$root" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset")
}

# The path of the application built by a preset, as CMake names it.
executable() {
    cat "$root/build/${1:-release}/executable-path"
}

# The page a web build wrote.
web_page() {
    cat "$root/build/${1:-web}/page-path"
}

# Makes the packages of a build folder (build/release: the .deb;
# build/windows: the .zip and the installer) and their SHA256SUMS.
package() {
    (cd "$root/build/$1" && rm -f ./*.deb Dividra-*-win64.zip Dividra-*-win64.exe SHA256SUMS &&
        { cpack >cpack.log 2>&1 || { cat cpack.log; return 1; }; })
}

# Runs the libFuzzer target over the seed corpus for the given seconds.
# Inputs it finds go to build/fuzz/corpus; a crashing one to build/fuzz/.
fuzz_for() {
    local seconds=$1
    build fuzz
    mkdir -p "$root/build/fuzz/corpus"
    "$root/build/fuzz/tests/fuzz/fuzz_fields" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$root/build/fuzz/" "$root/build/fuzz/corpus" "$root/tests/fuzz/corpus"
}

# Checks a .deb with lintian, failing on any error or warning. Debian 13's
# lintian warns appstream-metadata-validation-failed wherever appstreamcli
# finds anything in the package's tree, and does not say what: there the
# tree is validated again, and the warning is let through only where the
# missing homepage is all it finds (tests/metainfo.sh), Dividra having no
# web site.
#   lintian_package DEB
lintian_package() {
    local deb=$1 report status=0 tree
    report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
    [ -z "$report" ] || echo "$report"
    if [ $status -eq 0 ]; then
        echo "lintian: no errors, no warnings"
        return 0
    fi
    grep -E '^[EW]: ' <<<"$report" | grep -qv ' appstream-metadata-validation-failed ' && return 1
    tree=$(mktemp -d)
    dpkg-deb -x "$deb" "$tree"
    status=0
    bash "$root/tests/metainfo.sh" "$tree" || status=$?
    rm -rf "$tree"
    [ $status -eq 0 ] || return 1
    echo "lintian: no errors; its one warning is the metainfo's, for the missing homepage alone"
}
