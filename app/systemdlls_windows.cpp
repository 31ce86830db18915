// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

// DLLs only from System32, never from the program's folder or the current
// one: run before any other initialisation, so before the first call into
// a delay-loaded DLL (cmake/delay-load.cmake) loads it.
__attribute__((constructor(101))) static void loadDllsFromSystem32Only()
{
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}
