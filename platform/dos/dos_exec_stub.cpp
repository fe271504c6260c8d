// Placeholder for starting programs until the detached start is built: nothing starts.
#include "platform/dos/dos_api.h"

APIRET DosExecPgm(PCHAR, LONG, ULONG, PCSZ, PCSZ, PRESULTCODES, PCSZ) { return ERROR_FILE_NOT_FOUND; }
