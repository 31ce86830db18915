# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes SHA256SUMS beside the page and the record of its toolchain, in
# sha256sum's format, so that "sha256sum -c SHA256SUMS" checks a download.
#   cmake -DPAGE=... -DBUILDINFO=... -P sums.cmake
get_filename_component(folder ${PAGE} DIRECTORY)
set(sums "")
foreach(file ${PAGE} ${BUILDINFO})
    file(SHA256 ${file} sum)
    get_filename_component(name ${file} NAME)
    string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${folder}/SHA256SUMS "${sums}")
