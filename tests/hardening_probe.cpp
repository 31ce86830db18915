// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

// A copy into a buffer of known size, which _FORTIFY_SOURCE turns into a
// checked one: built with the program's flags, it shows that they fortify.
#include <cstring>

int main(int argc, char **argv)
{
    char name[16];
    std::strcpy(name, argc > 1 ? argv[1] : "");
    return name[0];
}
