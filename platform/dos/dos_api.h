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
inline constexpr APIRET ERROR_NO_MORE_FILES = 18;
inline constexpr APIRET ERROR_NOT_DOS_DISK = 26;
inline constexpr APIRET ERROR_READ_FAULT = 30;
inline constexpr APIRET ERROR_SHARING_VIOLATION = 32;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_OPEN_FAILED = 110;
inline constexpr APIRET ERROR_BUFFER_OVERFLOW = 111;
inline constexpr APIRET ERROR_NO_MORE_SEARCH_HANDLES = 113;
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
// Makes pszDir the current directory of its drive. ERROR_FILENAME_EXCED_RANGE when the
// full name ("C:\" and the directory) would pass CCHMAXPATH - 1 characters.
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

// Directory searches. A search lists the files and directories of one directory whose
// DOS names (code page 437, or the alias) match the last part of pszSearchPath, with "*"
// for any run of characters and "?" for one, letters in either case; "*.*" also matches
// names without an extension. Hidden, system and directory entries are found only when
// flAttribute holds their bits ("may have"); read-only and archived ones always are.
// MUST_HAVE_* bits (the attribute shifted left by 8) find only entries that have them.
// "." and ".." are found below a drive's root. Entries come in byte order of their host
// names; other host file types (FIFOs, devices, sockets) count as system files.
using HDIR = ULONG;
using PHDIR = HDIR*;
inline constexpr HDIR HDIR_SYSTEM = 1;
inline constexpr HDIR HDIR_CREATE = 0xFFFFFFFF;
inline constexpr ULONG MUST_HAVE_READONLY = FILE_READONLY << 8;
inline constexpr ULONG MUST_HAVE_HIDDEN = FILE_HIDDEN << 8;
inline constexpr ULONG MUST_HAVE_SYSTEM = FILE_SYSTEM << 8;
inline constexpr ULONG MUST_HAVE_DIRECTORY = FILE_DIRECTORY << 8;
inline constexpr ULONG MUST_HAVE_ARCHIVED = FILE_ARCHIVED << 8;
inline constexpr ULONG CCHMAXPATHCOMP = 256;

// One found entry at level FIL_STANDARD. Several are packed in the caller's buffer,
// each starting on a 4-byte boundary; oNextEntryOffset leads to the next (0 on the last).
struct FILEFINDBUF3 {
  ULONG oNextEntryOffset;
  FDATE fdateCreation;
  FTIME ftimeCreation;
  FDATE fdateLastAccess;
  FTIME ftimeLastAccess;
  FDATE fdateLastWrite;
  FTIME ftimeLastWrite;
  ULONG cbFile;       // Saturates at 0xFFFFFFFF.
  ULONG cbFileAlloc;  // Saturates at 0xFFFFFFFF.
  ULONG attrFile;
  UCHAR cchName;                  // Length of achName without its terminator.
  CHAR achName[CCHMAXPATHCOMP];   // The DOS name, zero-terminated.
};
using PFILEFINDBUF3 = FILEFINDBUF3*;

// Starts a search. *phdir is HDIR_CREATE for a new handle (written back), HDIR_SYSTEM
// for the process's one shared handle, or a handle of an open search to restart it.
// *pcFileNames is the most entries wanted in; the count put in the buffer out.
// Errors: ERROR_NO_MORE_FILES (nothing matches; no handle is kept), ERROR_PATH_NOT_FOUND,
// ERROR_INVALID_DRIVE, ERROR_ACCESS_DENIED (an unreadable directory), ERROR_BUFFER_OVERFLOW
// (not even one entry fits; the search stays open), ERROR_INVALID_LEVEL,
// ERROR_INVALID_HANDLE, ERROR_NO_MORE_SEARCH_HANDLES, ERROR_INVALID_PARAMETER.
APIRET DosFindFirst(PCSZ pszSearchPath, PHDIR phdir, ULONG flAttribute, PVOID pfindbuf, ULONG cbBuf,
                    PULONG pcFileNames, ULONG ulInfoLevel);
// The next entries of an open search; ERROR_NO_MORE_FILES when none is left.
APIRET DosFindNext(HDIR hDir, PVOID pfindbuf, ULONG cbBuf, PULONG pcFileNames);
APIRET DosFindClose(HDIR hDir);

// Starting programs. Only EXEC_BACKGROUND is offered: the program starts detached, in a
// session of its own, and the caller neither waits for it nor learns how it ends; no
// zombie is left. pName is the program: a bare name is searched for in the absolute
// PATH folders as written, then in lower case ("E.EXE" finds "e.exe"); a name with a
// separator is a DOS path. Where "E.EXE" (the system editor) is not installed, the
// desktop's default opener (xdg-open) stands in as the platform's editor. pArgs is the
// program name, a NUL, the arguments as one string and a second NUL; that string is
// handed over as one argument, never seen by a command processor, and none at all when
// it is empty. An argument naming an existing file by its DOS name arrives as its host
// path; any other passes as held (to the opener, a leading '-' is made an absolute
// path, as it takes no "--"). pEnv is "NAME=value" strings ending in an empty one, or
// null for the caller's environment. pRes gets 0 and the process id.
// Errors: ERROR_FILE_NOT_FOUND (no such program; pObjname gets its name),
// ERROR_INVALID_PARAMETER (another execFlag, no name or no pRes), ERROR_ACCESS_DENIED,
// ERROR_NOT_ENOUGH_MEMORY.
inline constexpr ULONG EXEC_SYNC = 0;
inline constexpr ULONG EXEC_ASYNC = 1;
inline constexpr ULONG EXEC_BACKGROUND = 4;
struct RESULTCODES {
  ULONG codeTerminate;  // 0.
  ULONG codeResult;     // The process id.
};
using PRESULTCODES = RESULTCODES*;
APIRET DosExecPgm(PCHAR pObjname, LONG cbObjname, ULONG execFlag, PCSZ pArgs, PCSZ pEnv,
                  PRESULTCODES pRes, PCSZ pName);
