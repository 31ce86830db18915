// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the form as JSON: the one reading of the form file that the
// scripts, the tests and the benchmarks share.
#include "formfile.h"

#include <QCoreApplication>

#include <cstdio>
#include <stdexcept>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s FORM OUTPUT\n", argv[0]);
        return 2;
    }
    try {
        saveFile(args[2], formJson(readFormFile(args[1])));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
