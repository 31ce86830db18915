# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian roots made by debootstrap, copies of them, and running inside them.
# Root only.

# Debian roots, for the tests that need a machine with nothing on it, or
# Debian 13's Wine: minimal roots made by debootstrap from the mirror apt
# already uses, kept as tarballs in the cache (a week at most), with the
# packages apt downloads into them; each use is a new copy. Root only.
roots_cache="${XDG_CACHE_HOME:-$HOME/.cache}/dividra/roots"

# Prints the tarball of a minimal root of RELEASE (bookworm, trixie), made
# first where it is missing or older than a week. Fails, saying why, when it
# cannot be made.
minimal_root() {
    local release=$1 tarball mirror made lock
    tarball="$roots_cache/$release.tar"
    mkdir -p "$roots_cache/$release-apt" || { echo "cannot make the roots' cache $roots_cache" >&2; return 1; }
    # One maker at a time: the fresh roots and the Windows build's root may
    # ask for the same release at once.
    exec {lock}>"$roots_cache/$release.lock"
    flock "$lock"
    if [ ! -f "$tarball" ] || [ -n "$(find "$tarball" -mtime +7)" ]; then
        mirror=$(sed -n 's/^URIs:\s*\(\S*\/debian\/\?\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1 || true)
        [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 ~ /\/debian\/?$/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
        [ -n "$mirror" ] || { echo "no Debian mirror named in apt's sources" >&2; return 1; }
        echo "Making a minimal $release root from $mirror" >&2
        made=$(mktemp -d /var/tmp/dividra-debootstrap.XXXXXX)
        debootstrap --variant=minbase "$release" "$made" "$mirror" >"$made.log" 2>&1 \
            || { echo "debootstrap of $release failed:" >&2; tail -n 20 "$made.log" >&2; rm -rf --one-file-system "$made" "$made.log"; return 1; }
        rm -rf "$made/var/cache/apt/archives/"*.deb
        if ! tar -C "$made" -cf "$tarball.new" . || ! mv "$tarball.new" "$tarball"; then
            echo "cannot write the $release root to $tarball" >&2
            rm -rf --one-file-system "$made" "$made.log" "$tarball.new"
            return 1
        fi
        rm -rf --one-file-system "$made" "$made.log"
    fi
    exec {lock}>&-
    echo "$tarball"
}

# Lists apt's sources in the root copy $target as a standard installation
# of RELEASE does: the release, its updates and its security suite, from
# the mirror debootstrap wrote there.
#   standard_sources RELEASE
standard_sources() {
    local mirror
    mirror=$(awk '$1 == "deb" { print $2; exit }' "$target/etc/apt/sources.list")
    cat >"$target/etc/apt/sources.list" <<SOURCES
deb $mirror $1 main
deb $mirror $1-updates main
deb ${mirror%/debian*}/debian-security $1-security main
SOURCES
}

# A new copy of the root in TARBALL, ready to chroot into, its apt
# downloads kept with RELEASE's; sets $target. remove_roots takes every
# copy away again (trap it on EXIT).
#   root_copy TARBALL RELEASE
root_copies=() root_mounts=()
root_copy() {
    target=$(mktemp -d /var/tmp/dividra-root.XXXXXX)
    root_copies+=("$target")
    mkdir -p "$roots_cache/$2-apt"
    tar -C "$target" -xf "$1"
    # Its / as a system's is, which users other than root may enter.
    chmod 755 "$target"
    root_mount proc /proc -t proc
    # The root has its own device nodes; only its terminals and shared
    # memory are mounted anew.
    root_mount devpts /dev/pts -t devpts -o newinstance,ptmxmode=0666
    root_mount tmpfs /dev/shm -t tmpfs
    root_mount tmpfs /tmp -t tmpfs
    root_mount "$roots_cache/$2-apt" /var/cache/apt/archives --bind
    cp /etc/resolv.conf "$target/etc/resolv.conf"
}
# Runs a command inside the root copy $target, with a clean environment;
# settings go before it as NAME=VALUE.
inside() { chroot "$target" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
root_mount() { mkdir -p "$target$2"; mount "${@:3}" "$1" "$target$2"; root_mounts+=("$target$2"); }
remove_roots() {
    local copy pid i
    # Whatever still runs inside a root ends before it is taken away.
    for copy in "${root_copies[@]}"; do
        for pid in $(ls /proc | grep -E '^[0-9]+$'); do
            [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$copy" ] && kill -9 "$pid" 2>/dev/null
        done
    done
    for ((i = ${#root_mounts[@]} - 1; i >= 0; i--)); do
        umount "${root_mounts[i]}" 2>/dev/null || umount -l "${root_mounts[i]}" 2>/dev/null || true
    done
    # Never deleted while anything below is mounted: rm would reach into it.
    for copy in "${root_copies[@]}"; do
        if awk -v root="$copy" 'index($5, root "/") == 1' /proc/self/mountinfo | grep -q .; then
            echo "$copy still has mounts below it: left in place" >&2
        else
            rm -rf --one-file-system "$copy"
        fi
    done
}

# Prints the tarball of a root derived from RELEASE's minimal root: apt's
# sources as a standard installation lists them and PACKAGE... installed.
# It is made first where it is missing or older than the minimal root, one
# maker at a time, and kept as RELEASE-NAME-KEY.tar, KEY a hash of what it
# holds, older keys deleted. Fails, saying why, when it cannot be made.
#   derived_root RELEASE NAME PACKAGE...
derived_root() {
    local release=$1 name=$2 base key tarball lock status=0
    shift 2
    base=$(minimal_root "$release")
    key=$( { echo "$release"; printf '%s\n' "$@"; declare -f standard_sources; } | sha256sum | cut -c1-12)
    tarball="$roots_cache/$release-$name-$key.tar"
    exec {lock}>"$roots_cache/$release-$name.lock"
    flock "$lock"
    if [ ! -f "$tarball" ] || [ "$base" -nt "$tarball" ]; then
        echo "Making the $release root $name, once: the minimal root and $# packages" >&2
        make_derived_root "$base" "$release" "$name" "$tarball" "$@" || status=$?
        [ $status -ne 0 ] || find "$roots_cache" -maxdepth 1 -name "$release-$name-*.tar" ! -name "${tarball##*/}" -delete
    fi
    exec {lock}>&-
    [ $status -eq 0 ] && echo "$tarball"
}

# Makes derived_root's tarball in a subshell, whose root copy goes with it.
# Its apt downloads are kept apart from the fresh roots', whose apt may run
# meanwhile and would hold their lock.
#   make_derived_root BASE RELEASE NAME TARBALL PACKAGE...
make_derived_root() (
    local base=$1 release=$2 name=$3 tarball=$4 log start=$SECONDS
    shift 4
    root_copies=() root_mounts=()
    trap remove_roots EXIT
    root_copy "$base" "$release-$name"
    standard_sources "$release"
    log=$(mktemp)
    { inside apt-get update -q && inside DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "$@"; } >"$log" 2>&1 \
        || { tail -n 20 "$log" >&2; rm -f "$log"; echo "the root $name: apt-get could not install its packages (above)" >&2; return 1; }
    rm -f "$log"
    # Without what is mounted: those are every copy's own.
    if ! tar -C "$target" --exclude=./proc --exclude=./dev/pts --exclude=./dev/shm --exclude=./tmp \
        --exclude=./var/cache/apt/archives -cf "$tarball.new" . || ! mv "$tarball.new" "$tarball"; then
        rm -f "$tarball.new"
        echo "cannot write the root $name to $tarball" >&2
        return 1
    fi
    echo "Made the root $name in $((SECONDS - start)) s: $(du -h "$tarball" | cut -f1) in $tarball" >&2
)
