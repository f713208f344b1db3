// Folders in the current directory, through the C runtime (no window system needed).
#pragma once

// Creates the folder path.  An existing folder, or one that cannot be made, is not
// reported: whoever writes into it next finds out.
void MakeFolder(const char* path);
