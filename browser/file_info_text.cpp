// Formats the information line from a file's status record; pure, so the window side
// only queries the record and sets the text.
#include "browser/file_info_text.h"

#include <cstdio>

void FormatFileInfoText(char* pszBuf, size_t cb, const FILESTATUS4L* pInfo) {
  if (cb == 0) {
    return;
  }
  const ULONG attr = pInfo->attrFile;
  const char szAttrib[] = {
      (attr & FILE_ARCHIVED) != 0 ? 'A' : '-',
      '-',
      (attr & FILE_HIDDEN) != 0 ? 'H' : '-',
      (attr & FILE_READONLY) != 0 ? 'R' : '-',
      (attr & FILE_SYSTEM) != 0 ? 'S' : '-',
      '\0',
  };
  const FDATE& date = pInfo->fdateCreation;
  const FTIME& time = pInfo->ftimeCreation;
  std::snprintf(pszBuf, cb,
                "Size: %lld B, EA: %lu B, Created: %02d/%02d/%02d - %02d:%02d:%02d, Attrib.: %s",
                static_cast<long long>(pInfo->cbFile), static_cast<unsigned long>(pInfo->cbList / 2),
                date.day, date.month, 1980 + date.year, time.hours, time.minutes,
                time.twosecs * 2, szAttrib);
}
