// The Control Program's classic C-style API over the host file system: drives and
// current directories, files and their information, the beep.
#pragma once

#include <cstdio>

#include "platform/os2_types.h"

// Return codes. 0 is success; every other value names the failure.
inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
inline constexpr APIRET ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;
inline constexpr APIRET ERROR_INVALID_HANDLE = 6;
inline constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr APIRET ERROR_INVALID_DRIVE = 15;
inline constexpr APIRET ERROR_NOT_DOS_DISK = 26;
inline constexpr APIRET ERROR_READ_FAULT = 30;
inline constexpr APIRET ERROR_SHARING_VIOLATION = 32;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_OPEN_FAILED = 110;
inline constexpr APIRET ERROR_BUFFER_OVERFLOW = 111;
inline constexpr APIRET ERROR_INVALID_LEVEL = 124;
inline constexpr APIRET ERROR_FILENAME_EXCED_RANGE = 206;

// Dates and times as the file system stores them.
struct FDATE {
  USHORT day : 5;    // 1..31
  USHORT month : 4;  // 1..12
  USHORT year : 7;   // years since 1980
};
struct FTIME {
  USHORT twosecs : 5;  // seconds / 2
  USHORT minutes : 6;
  USHORT hours : 5;
};
static_assert(sizeof(FDATE) == 2 && sizeof(FTIME) == 2, "FDATE and FTIME are 16-bit");

// Level 2 (FIL_QUERYEASIZE): the classic 28-byte record with a 32-bit size.
struct FILESTATUS4 {
  FDATE fdateCreation;
  FTIME ftimeCreation;
  FDATE fdateLastAccess;
  FTIME ftimeLastAccess;
  FDATE fdateLastWrite;
  FTIME ftimeLastWrite;
  ULONG cbFile;
  ULONG cbFileAlloc;
  ULONG attrFile;
  ULONG cbList;
};
static_assert(sizeof(FILESTATUS4) == 28, "FILESTATUS4 is 28 bytes");

// Level 12 (FIL_QUERYEASIZEL): the same with 64-bit sizes, for files of 2 GiB and more.
struct FILESTATUS4L {
  FDATE fdateCreation;
  FTIME ftimeCreation;
  FDATE fdateLastAccess;
  FTIME ftimeLastAccess;
  FDATE fdateLastWrite;
  FTIME ftimeLastWrite;
  LONGLONG cbFile;
  LONGLONG cbFileAlloc;
  ULONG attrFile;
  ULONG cbList;
};

inline constexpr ULONG FIL_STANDARD = 1;
inline constexpr ULONG FIL_QUERYEASIZE = 2;
inline constexpr ULONG FIL_QUERYEASIZEL = 12;

// Attribute bits.
inline constexpr ULONG FILE_NORMAL = 0x0000;
inline constexpr ULONG FILE_READONLY = 0x0001;
inline constexpr ULONG FILE_HIDDEN = 0x0002;
inline constexpr ULONG FILE_SYSTEM = 0x0004;
inline constexpr ULONG FILE_DIRECTORY = 0x0010;
inline constexpr ULONG FILE_ARCHIVED = 0x0020;

// DosOpen flags.
inline constexpr ULONG OPEN_ACTION_FAIL_IF_EXISTS = 0x0000;
inline constexpr ULONG OPEN_ACTION_OPEN_IF_EXISTS = 0x0001;
inline constexpr ULONG OPEN_ACTION_REPLACE_IF_EXISTS = 0x0002;
inline constexpr ULONG OPEN_ACTION_FAIL_IF_NEW = 0x0000;
inline constexpr ULONG OPEN_ACTION_CREATE_IF_NEW = 0x0010;
inline constexpr ULONG OPEN_ACCESS_READONLY = 0x0000;
inline constexpr ULONG OPEN_ACCESS_WRITEONLY = 0x0001;
inline constexpr ULONG OPEN_ACCESS_READWRITE = 0x0002;
inline constexpr ULONG OPEN_SHARE_DENYREADWRITE = 0x0010;
inline constexpr ULONG OPEN_SHARE_DENYWRITE = 0x0020;
inline constexpr ULONG OPEN_SHARE_DENYREAD = 0x0030;
inline constexpr ULONG OPEN_SHARE_DENYNONE = 0x0040;
inline constexpr ULONG OPEN_FLAGS_NOINHERIT = 0x0080;

struct EAOP2;
using PEAOP2 = EAOP2*;

// Drives are numbered 1 = A ... 26 = Z.
APIRET DosSetDefaultDisk(ULONG disknum);
APIRET DosQueryCurrentDisk(PULONG pdisknum, PULONG plogical);
APIRET DosSetCurrentDir(PCSZ pszDir);
// Writes the current directory of drive disknum (0: the current drive) without
// drive letter and without leading backslash; *pcbBuf is the buffer size in, the
// size needed out.
APIRET DosQueryCurrentDir(ULONG disknum, PBYTE pBuf, PULONG pcbBuf);

// Files. The program only ever reads; write access is refused.
// DosOpen's *pulAction when an existing file was opened.
inline constexpr ULONG FILE_EXISTED = 1;
APIRET DosOpen(PCSZ pszFileName, PHFILE phf, PULONG pulAction, ULONG cbFile, ULONG ulAttribute,
               ULONG fsOpenFlags, ULONG fsOpenMode, PEAOP2 peaop2);
APIRET DosRead(HFILE hFile, PVOID pBuffer, ULONG cbRead, PULONG pcbActual);
APIRET DosQueryFileInfo(HFILE hf, ULONG ulInfoLevel, PVOID pInfo, ULONG cbInfoBuf);
APIRET DosClose(HFILE hFile);

// The stream the listing reads: opens a DOS file name for reading, in binary
// ("r" and "rb" alike: the listing applies text rules itself). Directories,
// FIFOs, sockets and devices are not files to list and fail like a missing file.
// Returns null with errno set on failure. Close with fclose.
FILE* DosFopen(PCSZ pszFileName, PCSZ pszMode);

// The beep. Recorded by the platform; the sound is played where a device exists.
APIRET DosBeep(ULONG ulFrequency, ULONG ulDuration);

// Starting programs. EXEC_BACKGROUND starts the program detached: the caller neither waits
// for it nor learns how it ends. pArgs is the program name, a NUL, the arguments as one
// string, and a second NUL; the arguments are handed over as one argument, never seen by a
// command processor. The program is searched for on the PATH.
inline constexpr ULONG EXEC_SYNC = 0;
inline constexpr ULONG EXEC_ASYNC = 1;
inline constexpr ULONG EXEC_BACKGROUND = 4;
struct RESULTCODES {
  ULONG codeTerminate;  // For EXEC_BACKGROUND: 0.
  ULONG codeResult;     // For EXEC_BACKGROUND: the process id.
};
using PRESULTCODES = RESULTCODES*;
APIRET DosExecPgm(PCHAR pObjname, LONG cbObjname, ULONG execFlag, PCSZ pArgs, PCSZ pEnv,
                  PRESULTCODES pRes, PCSZ pName);
