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
    (cd "$root/build/$1" && rm -f ./*.deb Dividra-*-win64.* SHA256SUMS &&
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

