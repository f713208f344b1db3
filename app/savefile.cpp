// The save file on disk: read whole into the save image, and written back whole without
// ever leaving it damaged.
#include "savefile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "npcsave.h"

bool ReadSaveFile(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        AfxMessageBox("FATAL: can't open input file");
        return false;
    }
    // A length that cannot be determined (-1) counts as too small.
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    g_nSaveSize = static_cast<int>(length);
    if (length < SAVE_MIN_SIZE) {
        std::fclose(f);
        AfxMessageBox("FATAL: input file too small");
        return false;
    }
    g_pSave = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(g_nSaveSize)));
    if (!g_pSave) {
        std::fclose(f);
        AfxMessageBox("FATAL: input file read error");
        return false;
    }
    if (std::fread(g_pSave, 1, static_cast<size_t>(g_nSaveSize), f) != static_cast<size_t>(g_nSaveSize)) {
        std::fclose(f);
        AfxMessageBox("FATAL: input file read error");
        return false;
    }
    if (std::fclose(f) != 0) {
        AfxMessageBox("FATAL: input file read error");
        return false;
    }
    return true;
}

namespace {
// The folder part of path ("." when it has none), for the new file beside it.
std::string FolderOf(const std::string& p) {
    size_t cut = p.find_last_of("\\/");
    if (cut == std::string::npos) return ".";
    if (cut == 0 || (cut == 2 && p[1] == ':')) return p.substr(0, cut + 1);
    return p.substr(0, cut);
}

// The file that a write through the open handle reaches: for a link, its target.  The
// name as given when the system cannot tell.
std::string FinalPath(HANDLE h, const char* path) {
    char buf[MAX_PATH + 8];
    DWORD n = ::GetFinalPathNameByHandleA(h, buf, sizeof buf, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0 || n >= sizeof buf) return path;
    std::string p(buf, n);
    if (p.compare(0, 8, "\\\\?\\UNC\\") == 0) return "\\\\" + p.substr(8);
    if (p.compare(0, 4, "\\\\?\\") == 0) return p.substr(4);
    return p;
}

// True when the file may be replaced now: no other program holds it open without letting
// it be deleted.
bool CanReplace(const std::string& path) {
    HANDLE h = ::CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(h);
    return true;
}

bool WriteAll(HANDLE h, const unsigned char* data, int size) {
    const DWORD kChunk = 1u << 20;
    DWORD done = 0;
    while (done < static_cast<DWORD>(size)) {
        DWORD want = static_cast<DWORD>(size) - done;
        if (want > kChunk) want = kChunk;
        DWORD wrote = 0;
        if (!::WriteFile(h, data + done, want, &wrote, nullptr) || wrote != want) return false;
        done += wrote;
    }
    return true;
}

}  // namespace

bool WriteSaveFile(const char* path, const unsigned char* data, int size) {
    // A read-only file is refused here: the system would let an administrator replace it.
    DWORD attrs = ::GetFileAttributesA(path);
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        AfxMessageBox("FATAL: can't open file for writing");
        return false;
    }
    HANDLE probe = ::CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        AfxMessageBox("FATAL: can't open file for writing");
        return false;
    }
    // Through a link the new file goes beside the link's target and replaces the target.
    const std::string target = FinalPath(probe, path);
    ::CloseHandle(probe);
    attrs = ::GetFileAttributesA(target.c_str());

    // Where the save cannot be replaced or no second file can be made beside it, it stays
    // as it was.
    char temp[MAX_PATH];
    if (!CanReplace(target) || !::GetTempFileNameA(FolderOf(target).c_str(), "tvl", 0, temp)) {
        AfxMessageBox("FATAL: write error, data may be lost");
        return false;
    }
    HANDLE h = ::CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        ::DeleteFileA(temp);
        AfxMessageBox("FATAL: write error, data may be lost");
        return false;
    }
    bool ok = WriteAll(h, data, size) && ::FlushFileBuffers(h);
    ok = ::CloseHandle(h) && ok;
    if (ok) {
        // The replace keeps the save's attributes and access rights; the attributes are
        // given to the new file beforehand as well, for systems whose replace call does not.
        if (attrs != INVALID_FILE_ATTRIBUTES) ::SetFileAttributesA(temp, attrs & ~FILE_ATTRIBUTE_NORMAL);
        ok = ::ReplaceFileA(target.c_str(), temp, nullptr, 0, nullptr, nullptr) != 0;
    }
    if (!ok) {
        ::SetFileAttributesA(temp, FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(temp);
        AfxMessageBox("FATAL: write error, data may be lost");
        return false;
    }
    return true;
}
