# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes SHA256SUMS beside the page, in sha256sum's format, so that
# "sha256sum -c SHA256SUMS" checks a download of it.
#   cmake -DPAGE=... -P sums.cmake
file(SHA256 ${PAGE} sum)
get_filename_component(name ${PAGE} NAME)
get_filename_component(folder ${PAGE} DIRECTORY)
file(WRITE ${folder}/SHA256SUMS "${sum}  ${name}\n")
