// Checks that an icon handle shows the program's icon (app/vantelo.ico, drawn by
// tools/icon/makeIcon.py): a red dot in the middle of a teal square with transparent corners.
#pragma once

#include <windows.h>

void expectProgramIconPixels(HICON icon);
