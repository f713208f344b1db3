// Laying out BRES containers from their group and section structure: the header, the
// root block with its index groups and their name trees, the section offsets and the
// string table.  The built-in frames are what this gives for the 9- and 15-picture
// layouts; the data generator uses it to make the standard texture containers.
#pragma once

enum : int { BRES_LAYOUT_MAX_SECTIONS = 32, BRES_LAYOUT_MAX_GROUPS = 8 };

struct BresSectionSpec {
    const char* name;
    unsigned int length;  // the whole section, its 8-byte head included
};

struct BresGroupSpec {
    const char* name;                 // the root entry's name
    const BresSectionSpec* sections;  // in container order
    int count;
};

struct BresLayout {
    unsigned int fileLength;    // padded to a multiple of 128
    unsigned int sectionCount;  // the header's field: the root block plus one per section
    unsigned int dataStart;     // end of the index groups, where the first section lies
    unsigned int stringTable;   // right behind the last section
    int sections;               // number of sections, container order below
    unsigned int sectionAt[BRES_LAYOUT_MAX_SECTIONS];
    unsigned int nameAt[BRES_LAYOUT_MAX_SECTIONS];  // file offset of each section's name
};

// Writes a zero-filled container of the given groups into out: header, root block,
// index groups (ids and links by the name-tree rule, entries inserted in container
// order), and the string table; the sections themselves stay zero.  False (out
// untouched) when the structure has too many groups or sections or does not fit.
bool BresLayoutContainer(unsigned char* out, unsigned int capacity, const BresGroupSpec* groups, int groupCount,
                         BresLayout* layout);

// A complete texture container: root entries "Palettes(NW4R)" and "Textures(NW4R)", the
// PLT0 "skin" and the pictures "b0", "e.0" to "e.7" (pictureCount 9) and also "m.0" to
// "m.5" (pictureCount 15), body 64 x bodyHeight, the others 64 x 32, at bitsPerPixel 4
// (CI4) or 8 (CI8).  Every section header is written in full; the 16 colours go at
// sectionAt[0] + 0x40 and each picture's pixel data at sectionAt[i] + 0x40.
bool BresLayoutTexture(unsigned char* out, unsigned int capacity, int pictureCount, int bodyHeight, int bitsPerPixel,
                       unsigned int colourFormat, BresLayout* layout);

// 4-bit bitmap rows into 8-bit data in tiles of 8 pixels by 4 rows: the inverse of
// ExpandTwiggyBitmap, for making 8-bit pictures.
void TileCI8(unsigned char* data, int width, int height, const unsigned char* rows);
