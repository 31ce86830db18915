#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# The signing password stays off every command line: a file is signed in
# the Windows build's Debian 12 root, as scripts/windows --sign does on
# hosts other than Debian 12, with a throwaway key whose password comes in
# DIVIDRA_SIGN_PASSWORD. strace records the command line of every program
# started meanwhile, however briefly it runs (env and chroot hand over at
# once); the password must be in none of them, and the file must come out
# signed.
#   password-unseen.sh
# It acts as root (the root's mounts), so it runs only when its preset asks.
set -euo pipefail
setup_uses=(tests windows)
source "$(dirname "$0")/../scripts/setup"
asked_as_root password_on_no_command_line "$0" "$@"
cd "$root"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Made from random bytes here, so that nothing else holds it by chance; it
# reaches the tools through files and the environment only.
password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
# grep reads it from a file, so that its own command line lacks it.
(umask 077 && printf 'throwaway-%s\n' "$password" >"$work/needle" && printf 'throwaway-%s' "$password" >"$work/password")
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" -days 1 \
    -subj "/CN=Dividra test signing" -addext extendedKeyUsage=codeSigning 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" -out "$work/key.p12" \
    -passout "file:$work/password"
rm "$work/password"
# The smallest Windows program: one instruction.
printf '.globl start\nstart: ret\n' | x86_64-w64-mingw32-as -o "$work/start.o"
x86_64-w64-mingw32-ld -e start "$work/start.o" -o "$work/small.exe"

DIVIDRA_SIGN_PASSWORD=throwaway-$password DIVIDRA_WINDOWS_ROOT=1 strace -f --seccomp-bpf -e trace=execve \
    -s 100000 -o "$work/programs" bash -c 'setup_uses=(windows) && source scripts/setup && through_windows_root "$@"' through --bind "$work" \
    env DIVIDRA_SIGN_KEY="$work/key.p12" bash -c 'scripts/sign "$1" && osslsigncode verify -CAfile "$2" -in "$1"' \
    sign "$work/small.exe" "$work/certificate.pem" >"$work/log" 2>&1 || { cat "$work/log"; echo "signing in the root failed"; exit 1; }

status=0
grep -q "^Signature verification: ok" "$work/log" || { cat "$work/log"; echo "the file did not come out signed"; status=1; }
started=$(grep -c 'execve(' "$work/programs")
grep -q 'execve("/usr/bin/osslsigncode"' "$work/programs" || { echo "strace saw no osslsigncode start"; status=1; }
if grep -F -f "$work/needle" "$work/programs" >"$work/seen"; then
    echo "the password was on the command line of:"
    cut -c1-300 "$work/seen"
    status=1
fi
[ $status -ne 0 ] || echo "signed in the root; the password was on none of the $started command lines meanwhile"
exit $status
