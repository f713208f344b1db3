// Reading the save file into the save image and writing it back.
#pragma once

#include "afxwin.h"

// Reads the save file at path whole into the save image (g_pSave, g_nSaveSize).  On
// failure shows the reason and returns false; a block already allocated stays for
// ExitInstance to release.
bool ReadSaveFile(const char* path);

// Writes size bytes of data over the file at path without ever leaving it damaged: the
// bytes go to a new file beside it (beside the target, when path is a link), which then
// replaces it with the system's replace call, keeping its attributes and access rights.
// On failure (also when no new file can be made there) shows the reason, leaves the file
// as it was and no new file behind, and returns false.
bool WriteSaveFile(const char* path, const unsigned char* data, int size);
