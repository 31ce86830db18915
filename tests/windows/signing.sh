#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# Signing keeps the build verifiable. The packages are signed as
# scripts/windows --sign signs them, with a throwaway self-signed
# certificate made here: the program, the one in the .zip, the uninstaller
# and the installer verify against it; and the signed program with its
# signature removed is, byte for byte, the built program, which a second
# build reproduces.
#   signing.sh EXECUTABLE   (the built program; DISPLAY names an X server for Wine)
set -euo pipefail
exe=$1
setup_uses=(windows)
source "$(dirname "$0")/../../scripts/setup"
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
name=$(basename "$exe")
printf 'throwaway' >"$work/password"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" -days 1 \
    -subj "/CN=Dividra test signing" -addext extendedKeyUsage=codeSigning 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" -out "$work/key.p12" \
    -passout "file:$work/password"
DIVIDRA_SIGN_PASSWORD_FILE="$work/password" sign_windows "$work/key.p12" "$work/signed"

status=0
fail() { echo "$*"; status=1; }
verified() { osslsigncode verify -CAfile "$work/certificate.pem" -in "$1" 2>&1 | grep -c "^Signature verification: ok" >/dev/null; }
installer=$(ls "$work"/signed/Dividra-*-win64.exe)
zip=$(ls "$work"/signed/Dividra-*-win64.zip)
unzip -p "$zip" "$(basename "$zip" .zip)/$name" >"$work/from-zip.exe"
for file in "$work/signed/$name" "$work/from-zip.exe" "$installer"; do
    verified "$file" || fail "$(basename "$file") does not verify: $(osslsigncode verify -CAfile "$work/certificate.pem" -in "$file" 2>&1 | tail -n 3)"
done
# The uninstaller exists only once the installer has run: silently, in a
# Wine prefix of its own.
wine_prefix "$work/prefix"
wine "$installer" /S
wineserver -w
uninstaller="$(winepath -u "$(wine_folder LOCALAPPDATA)")/Programs/Dividra/Uninstall.exe"
verified "$uninstaller" || fail "the installed uninstaller does not verify"
(cd "$work/signed" && sha256sum --quiet -c SHA256SUMS) || fail "the signed files' SHA256SUMS do not match them"
osslsigncode remove-signature -in "$work/signed/$name" -out "$work/unsigned.exe" >/dev/null
cmp -s "$work/unsigned.exe" "$exe" || fail "the signed program without its signature differs from the built one"
[ $status -eq 0 ] && echo "signed with a throwaway certificate: the program, the one in the .zip, the uninstaller and the installer verify;" \
    "without its signature the program is the built one, byte for byte"
exit $status
