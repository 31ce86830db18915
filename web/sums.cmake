# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes SHA256SUMS beside the page, the record of its toolchain and the
# site's folder, in sha256sum's format (the site's files as site/NAME), so
# that "sha256sum -c SHA256SUMS" checks a download.
#   cmake -DPAGE=... -DBUILDINFO=... "-DSITE=FILE;..." -P sums.cmake
get_filename_component(folder ${PAGE} DIRECTORY)
set(sums "")
foreach(file ${PAGE} ${BUILDINFO} ${SITE})
    file(SHA256 ${file} sum)
    file(RELATIVE_PATH name ${folder} ${file})
    string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${folder}/SHA256SUMS "${sums}")
