/* A stand-in "winhttp.dll" planted next to a test program: it says the system has no WinHTTP. A program
   that loads WinHTTP from its own directory would pick it up and fail; webRequest must not. */
#include <windows.h>

__declspec(dllexport) BOOL WINAPI WinHttpCheckPlatform(void) { return FALSE; }
