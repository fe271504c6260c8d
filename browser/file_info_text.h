// The text of the information line: size, extended-attribute figure, creation date
// and time, and five attribute characters of a file.
#pragma once

#include <cstddef>

#include "platform/dos/dos_api.h"

// Size of the buffer the information line is formed in, the terminator included.
inline constexpr size_t CCH_FILE_INFO_TEXT = 256;

// Writes the information line for *pInfo into pszBuf (cb characters, terminator
// included; the text is cut to fit). The size is the full 64-bit size; the EA figure
// is cbList / 2; the date reads day/month/year, the time hours:minutes:seconds.
void FormatFileInfoText(char* pszBuf, size_t cb, const FILESTATUS4L* pInfo);
