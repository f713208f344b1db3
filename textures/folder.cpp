/*
 * Creates a folder through _mkdir on Windows or mkdir elsewhere.
 */
#include "folder.h"

#ifdef _WIN32
#include <direct.h>
#else
#include <sys/stat.h>
#endif

// Elsewhere the process umask trims the requested 0777 permissions.
void MakeFolder(const char* path) {
#ifdef _WIN32
    (void)_mkdir(path);
#else
    (void)mkdir(path, 0777);
#endif
}
