// Reading the save file into the save image and writing it back.
#pragma once

#include "afxwin.h"

// Reads the save file at path whole into the save image (g_pSave, g_nSaveSize).  On
// failure shows the reason and returns false; a block already allocated stays for
// ExitInstance to release.
bool ReadSaveFile(const char* path);

// Writes size bytes of data over the file at path without ever leaving it damaged: the
// bytes go to a new file beside it, which then replaces it.  On failure shows the reason,
// leaves the file as it was and no new file behind, and returns false.
bool WriteSaveFile(const char* path, const unsigned char* data, int size);
