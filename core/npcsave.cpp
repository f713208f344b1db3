// The program-wide globals that describe the save image and its edit state.
#include "npcsave.h"

unsigned char* g_pSave = nullptr;
int g_nSaveSize = 0;
unsigned char g_bModified = 0;
