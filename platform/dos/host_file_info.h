// File information by host path: the same record DosQueryFileInfo fills at level 12,
// for tools that already hold a host path and have no DOS name to resolve.
#pragma once

#include "platform/dos/dos_api.h"

// Fills *pInfo for the regular file at hostPath (absolute or relative to the host's
// current directory), opening it read-only for the query. Returns NO_ERROR,
// ERROR_FILE_NOT_FOUND for a missing or non-regular file (directory, FIFO, socket,
// device), ERROR_PATH_NOT_FOUND when a name on the way is not a directory,
// ERROR_ACCESS_DENIED when the file may not be read, ERROR_INVALID_PARAMETER for null
// arguments. *pInfo is left unchanged on failure.
APIRET QueryHostFileStatus(const char* hostPath, FILESTATUS4L* pInfo);
