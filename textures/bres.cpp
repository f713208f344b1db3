// The BRES walker: checks a container held in memory and writes its palette and
// pictures as files.  Every offset, count and length taken from the container is tested
// against the given length before it is used.
#include "bres.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "afxmsg.h"
#include "bitmap.h"
#include "byteorder.h"
#include "texfiles.h"
#include "tiles.h"
#include "util.h"

namespace {

const char kInvalid[] = "Invalid BRES format";
const size_t kMaxPath = 255;

enum Outcome { GO_ON, FAILED, FINISHED };

struct Walker {
    const char* target;
    const unsigned char* bres;
    unsigned long long length;
    char* errorText;
    int errorCapacity;
    FILE* manifest;
    bool exportMode, verboseMode, bodyMode;
};

// True when size bytes from offset lie inside the container.
bool Inside(const Walker& w, unsigned long long offset, unsigned long long size) {
    return offset <= w.length && size <= w.length - offset;
}

void SetError(const Walker& w, const char* text) { CopyReason(w.errorText, w.errorCapacity, text); }

Outcome Fail(const Walker& w, const char* text) {
    SetError(w, text);
    return FAILED;
}

Outcome CantWrite(const Walker& w, const char* path) {
    char text[300];
    std::snprintf(text, sizeof text, "Can't write to '%s'", path);
    return Fail(w, text);
}

// Names that Windows opens as a device in any folder and with any extension: CON, PRN,
// AUX, NUL, COM and LPT followed by a digit 0 to 9 or by one of the superscript digits
// 1, 2 and 3 of the ANSI code page (bytes B9, B2, B3), in any case, before the first dot.
bool IsDeviceName(const char* name) {
    size_t n = std::strcspn(name, ".");
    while (n > 0 && name[n - 1] == ' ')
        n--;
    if (n != 3 && n != 4) return false;
    char base[4];
    for (size_t i = 0; i < 3; i++)
        base[i] = (char)std::toupper((unsigned char)name[i]);
    base[3] = '\0';
    if (n == 3)
        return !std::strcmp(base, "CON") || !std::strcmp(base, "PRN") || !std::strcmp(base, "AUX") ||
               !std::strcmp(base, "NUL");
    const unsigned char digit = (unsigned char)name[3];
    const bool isDigit = (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
    return (!std::strcmp(base, "COM") || !std::strcmp(base, "LPT")) && isDigit;
}

// A name that goes into a file path: not empty, not "." or "..", no separators, and no
// device.
bool NameFitsPath(const char* name) {
    return *name && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && !std::strpbrk(name, "/\\:") &&
           !IsDeviceName(name);
}

// Forms "<target>/<name><ext>"; false when it would pass kMaxPath characters.
bool FormPath(char* path, const char* target, const char* name, const char* ext) {
    if (std::strlen(target) + 1 + std::strlen(name) + std::strlen(ext) > kMaxPath) return false;
    std::snprintf(path, kMaxPath + 1, "%s/%s%s", target, name, ext);
    return true;
}

Outcome Picture(const Walker& w, const char* name, const unsigned char* section, unsigned int length) {
    if (length < 0x40) return Fail(w, kInvalid);
    const unsigned int width = GetBE16(section + 0x1C), height = GetBE16(section + 0x1E);
    if (width == 0 || height == 0 || width % 8 != 0 || height % 8 != 0) return Fail(w, kInvalid);
    const unsigned long long bytes4 = (unsigned long long)width * height / 2;
    const unsigned long long length4 = 0x40 + bytes4, length8 = 0x40 + 2 * bytes4;
    const unsigned char* data = section + 0x40;

    if (w.bodyMode) {
        if (length != length4) return Fail(w, kInvalid);
        unsigned char* pixels = new unsigned char[bytes4];
        UntileCI4(pixels, (int)width, (int)height, data);
        bool ok = WriteBitmap4(w.target, (int)width, (int)height, 0, 4, pixels);
        delete[] pixels;
        return ok ? FINISHED : CantWrite(w, w.target);
    }

    char path[kMaxPath + 1];
    if (!NameFitsPath(name) || !FormPath(path, w.target, name, ".bmp")) return Fail(w, kInvalid);
    // Other pixel formats and pictures with mipmaps hold at least 4 bits a pixel; a
    // section too short for that is not a picture.
    if (length < length4) return Fail(w, kInvalid);
    unsigned char* pixels = new unsigned char[bytes4];
    if (length == length4) {
        UntileCI4(pixels, (int)width, (int)height, data);
    } else if (length == length8) {
        if (!ExpandTwiggyBitmap(pixels, (int)width, (int)height, data)) {
            delete[] pixels;
            return Fail(w, "Error expanding twiggy bitmap");
        }
    } else {
        // No conversion applies: colour 0 throughout, so the piece keeps its place.
        std::memset(pixels, 0, bytes4);
    }
    bool ok = WriteBitmap4(path, (int)width, (int)height, BITMAP_EXTRA_ROWS, 4, pixels);
    delete[] pixels;
    if (!ok) return CantWrite(w, path);
    if (w.exportMode) std::fprintf(w.manifest, "TEX0:%s.bmp\n", name);
    return GO_ON;
}

Outcome Palette(const Walker& w, const char* name, const unsigned char* section, unsigned int length) {
    // The path comes first: a palette whose name cannot be one is not loaded either.
    char path[kMaxPath + 1];
    if (!w.bodyMode && (!NameFitsPath(name) || !FormPath(path, w.target, name, ".plt0"))) return Fail(w, kInvalid);
    LoadPalette(section, length > 0x7FFFFFFFu ? 0x7FFFFFFF : (int)length);
    if (w.bodyMode) return GO_ON;

    if (WriteWholeFile(path, section, length) != FILE_WRITTEN) return CantWrite(w, path);
    if (w.exportMode) std::fprintf(w.manifest, "PLT0:%s.plt0\n", name);

    if (!FormPath(path, w.target, "PALETTE", ".bmp")) return Fail(w, kInvalid);
    FILE* f = std::fopen(path, "wb");
    if (!f) return CantWrite(w, path);
    bool ok = WritePaletteBitmap(f);
    if (std::fclose(f) != 0) ok = false;
    if (!ok) return CantWrite(w, path);
    if (w.exportMode) std::fprintf(w.manifest, "PALETTE:PALETTE.bmp\n");
    return GO_ON;
}

// A section as its entry names it.
struct Piece {
    const char* name;
    const unsigned char* section;
    unsigned int length;  // at least 8 and inside the container
};

// A position in the walk.  The sub-groups follow the root group's entries and one
// another; the root entries' own offsets are not followed.
struct Cursor {
    unsigned long long groups;  // the root group's count
    unsigned long long group;   // sub-groups begun so far
    unsigned long long q;       // where the next sub-group begins
    unsigned long long g;       // the current sub-group
    unsigned int count, entry;  // its entries, and the next one to visit
};

Cursor Start(unsigned long long groups) {
    Cursor c = {groups, 0, 0x30 + 16 * groups, 0, 0, 0};
    return c;
}

enum Step { PIECE, END, BROKEN };

// Steps to the next entry in container order.  BROKEN when a group head, an entry, a
// name or a section head and length lies outside the container.
Step Next(const Walker& w, Cursor& c, Piece* piece) {
    while (c.entry == c.count) {
        if (c.group > 0) c.q = c.g + 0x18 + 16ull * c.count;
        if (c.group == c.groups) return END;
        c.g = c.q;
        if (!Inside(w, c.g, 0x18)) return BROKEN;
        c.count = GetBE32(w.bres + c.g + 4) & 0xFFFF;
        if (!Inside(w, c.g + 0x18, 16ull * c.count)) return BROKEN;
        c.entry = 0;
        c.group++;
    }
    const unsigned char* entry = w.bres + c.g + 0x18 + 16ull * c.entry;
    c.entry++;

    const unsigned long long nameAt = c.g + GetBE32(entry + 8);
    if (nameAt >= w.length) return BROKEN;
    if (!std::memchr(w.bres + nameAt, 0, (size_t)(w.length - nameAt))) return BROKEN;
    piece->name = (const char*)(w.bres + nameAt);

    const unsigned long long at = c.g + GetBE32(entry + 12);
    if (!Inside(w, at, 8)) return BROKEN;
    piece->section = w.bres + at;
    piece->length = GetBE32(piece->section + 4);
    if (piece->length < 8 || !Inside(w, at, piece->length)) return BROKEN;
    return PIECE;
}

enum Kind { PICTURE, PALETTE, OTHER };

Kind KindOf(const Piece& p) {
    if (std::memcmp(p.section, "TEX0", 4) == 0) return PICTURE;
    if (std::memcmp(p.section, "PLT0", 4) == 0) return PALETTE;
    return OTHER;
}

Outcome Visit(const Walker& w, const Piece& p) {
    switch (KindOf(p)) {
        case PICTURE:
            return Picture(w, p.name, p.section, p.length);
        case PALETTE:
            return Palette(w, p.name, p.section, p.length);
        default:
            if (!w.verboseMode) AfxMessageBox("Internal Error: BRES type", MB_OK);
            return GO_ON;
    }
}

// Windows opens names that differ only in the case of ASCII letters as one file.
// Bytes above 0x7F are compared as they are: which of them are letters, and their
// case pairs, depend on the ANSI code page.  Negative, zero or positive as a comes
// before b, opens the same file, or comes after it.
int CompareFileNames(const char* a, const char* b) {
    for (;; a++, b++) {
        unsigned char x = (unsigned char)*a, y = (unsigned char)*b;
        if (x >= 'a' && x <= 'z') x = (unsigned char)(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = (unsigned char)(y - 'a' + 'A');
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

// Sorts the names; true when two of them open one file.
bool AnyTwoOpenOneFile(std::vector<const char*>& names) {
    std::sort(names.begin(), names.end(), [](const char* a, const char* b) { return CompareFileNames(a, b) < 0; });
    return std::adjacent_find(names.begin(), names.end(),
                              [](const char* a, const char* b) { return CompareFileNames(a, b) == 0; }) != names.end();
}

// True when two pieces of the container would be written to one file: two pictures or
// two palettes of one name, or a picture named "PALETTE" beside a palette, whose
// "PALETTE.bmp" it shares.  Several palettes do write "PALETTE.bmp" in turn, the last
// one remaining.  Nothing else can meet: the pictures' ".bmp", the palettes' ".plt0" and
// the export's own "files.txt", "raw.lz" and "raw.bres" differ in their extension.  The
// pieces are looked at up to the first entry that breaks the bounds, where the walk
// stops; the names of each kind are sorted, so that equal ones lie side by side.
bool PiecesShareAFile(const Walker& w, unsigned long long groups) {
    std::vector<const char*> pictures, palettes;
    bool pictureNamedPalette = false;
    Cursor c = Start(groups);
    Piece p;
    while (Next(w, c, &p) == PIECE) {
        switch (KindOf(p)) {
            case PICTURE:
                pictures.push_back(p.name);
                if (CompareFileNames(p.name, "PALETTE") == 0) pictureNamedPalette = true;
                break;
            case PALETTE:
                palettes.push_back(p.name);
                break;
            default:
                break;
        }
    }
    if (pictureNamedPalette && !palettes.empty()) return true;
    return AnyTwoOpenOneFile(pictures) || AnyTwoOpenOneFile(palettes);
}

}  // namespace

bool BresToBitmaps(const char* target, const unsigned char* bres, unsigned int length, char* errorText,
                   int errorCapacity, FILE* manifest, bool verbose) {
    Walker w = {target,
                bres,
                length,
                errorText,
                errorCapacity,
                manifest,
                manifest != nullptr,
                manifest == nullptr && verbose,
                manifest == nullptr && !verbose};
    SetError(w, kInvalid);

    if (length < 0x30) return false;
    if (std::memcmp(bres, "bres", 4) != 0) return false;
    if (std::memcmp(bres + 4, "\xFE\xFF\0\0", 4) != 0) return false;
    if (GetBE32(bres + 8) != length) return false;
    const unsigned int sections = GetBE16(bres + 0x0E);
    if (!w.verboseMode && sections != 11 && sections != 17) return false;
    if (std::memcmp(bres + 0x10, "root", 4) != 0) return false;
    if (std::memcmp(bres + 0x20, "\xFF\xFF\0\0", 4) != 0) return false;

    const unsigned long long groups = GetBE32(bres + 0x1C);
    if (groups == 0) return true;
    if (0x30 + 16 * groups > w.length) return false;
    // Names go into paths only in export and verbose modes; no piece may overwrite
    // another's file.
    if (!w.bodyMode && PiecesShareAFile(w, groups)) return false;

    Cursor c = Start(groups);
    for (;;) {
        Piece p;
        const Step s = Next(w, c, &p);
        if (s != PIECE) return s == END;
        const Outcome o = Visit(w, p);
        if (o != GO_ON) return o == FINISHED;
    }
}
