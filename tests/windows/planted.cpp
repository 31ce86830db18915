// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

// A DLL as an attacker would plant it beside the program, under the name of
// one the program uses: loaded, it writes its own path to C:\planted.txt
// and ends the process.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t name[MAX_PATH];
        const DWORD length = GetModuleFileNameW(self, name, MAX_PATH);
        const HANDLE mark = CreateFileW(L"C:\\planted.txt", FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(mark, name, length * sizeof(wchar_t), &written, nullptr);
        CloseHandle(mark);
        ExitProcess(42);
    }
    return TRUE;
}
