# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# Running the suites: the skips a run may report, and the tests that act as
# root only when asked.

# For the tests that make Debian roots: they act as root, so they run only
# when asked (DIVIDRA_FRESH_ROOT=1, which their test presets set), else
# report themselves skipped; not root, they start again through sudo where
# it asks nothing, and report themselves skipped where it asks.
#   asked_as_root WHAT "$0" "$@"   (WHAT: the test, for its messages)
asked_as_root() {
    local what=$1
    shift
    [ "${DIVIDRA_FRESH_ROOT:-}" = 1 ] || skipped "$what makes Debian roots as root; its test preset asks for it"
    if [ "$(id -u)" -ne 0 ]; then
        sudo -n true 2>/dev/null && exec sudo -n env DIVIDRA_FRESH_ROOT=1 "$@"
        skipped "$what needs root (debootstrap, chroot)"
    fi
}

# Runs ctest --preset PRESET (its tests built in build/FOLDER, by default
# build/PRESET). Fails where a test failed, and where the skips differ from
# those tests/expected-skips.txt lists for the preset and this host: a
# test, or a QTest function, skipped that is not listed, or listed that did
# not skip. Each is named.
ctest_all_run() {
    local preset=$1 folder=${2:-$1} log status=0 host skipped_tests wrong
    log=$(mktemp)
    ctest --preset "$preset" 2>&1 | tee "$log" || status=$?
    host=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    # CTest lists them at the end: "  12 - tst_pictures (Skipped)".
    skipped_tests=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log" | paste -sd ' ')
    rm -f "$log"
    # A QTest run's skipped functions are in its output in CTest's log.
    wrong=$(awk -v preset="$preset" -v host="$host" -v skipped=" $skipped_tests " '
        FNR == NR {
            if ($0 !~ /^#/ && NF >= 4 && $1 == preset && ($2 == "any" || $2 == host))
                expected[$3 " " $4] = 1
            next
        }
        /^[0-9]+\/[0-9]+ Test: / { test = $3 }
        /^SKIP   : / { name = $3; sub(/\(.*/, "", name); functions[test " " name] = 1 }
        END {
            n = split(skipped, tests, " ")
            for (i = 1; i <= n; i++) {
                if ((tests[i] " -") in expected)
                    continue
                found = 0
                for (key in functions)
                    if (index(key, tests[i] " ") == 1) {
                        found = 1
                        if (!(key in expected))
                            print "skipped, not listed: " key
                    }
                if (!found)
                    print "skipped, not listed: " tests[i]
            }
            for (key in expected) {
                split(key, part, " ")
                if (index(skipped, " " part[1] " ") == 0 || (part[2] != "-" && !(key in functions)))
                    print "listed, not skipped: " key
            }
        }' "$root/tests/expected-skips.txt" "$root/build/$folder/Testing/Temporary/LastTest.log")
    if [ -n "$wrong" ]; then
        echo "The skips differ from those tests/expected-skips.txt lists for $preset on ${host:-this host}:" >&2
        echo "$wrong" >&2
        status=1
    fi
    return $status
}
