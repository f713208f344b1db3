// The compressor binding: Krunsel.DLL from the program's own folder, bound anew for every
// compression and released after it (Windows only).
#include <windows.h>

#include <cstdlib>

#include "Krunsel.h"
#include "afxmsg.h"
#include "lz77.h"

namespace {

typedef decltype(&LZ77Comp) LZ77CompProc;  // the library's own declaration and calling convention

// The library's full path beside the running program; false when it cannot be formed.
bool LibraryPath(char* path) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return false;
    if (_splitpath_s(path, drive, sizeof drive, dir, sizeof dir, nullptr, 0, nullptr, 0) != 0) return false;
    return _makepath_s(path, MAX_PATH, drive, dir, "Krunsel", "DLL") == 0;
}

}  // namespace

int LZ77Encode(unsigned char* dst, int dstMax, const unsigned char* src, int srcLen) {
    char path[MAX_PATH];
    HMODULE library = LibraryPath(path) ? LoadLibraryA(path) : nullptr;
    LZ77CompProc compress =
        library ? reinterpret_cast<LZ77CompProc>(reinterpret_cast<void*>(GetProcAddress(library, "LZ77Comp")))
                : nullptr;
    if (!compress) {
        if (library) FreeLibrary(library);
        AfxMessageBox("Missing or bad Krunsel.dll", MB_OK);
        return -1;
    }
    const int r = (int)compress((uint32_t)srcLen, src, dst);
    FreeLibrary(library);
    return r;
}
