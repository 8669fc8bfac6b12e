/*
 * Gives FileHandleTraits its CloseHandle call, kept out of the platform-free header.
 */
#include "base/scoped_win.h"

bool FileHandleTraits::Release(Handle handle) { return CloseHandle(handle) != FALSE; }
