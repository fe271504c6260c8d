// Path rules of the application record: the split of a path into its four pieces,
// the program directory, the start file with its fallback, and the icon file path.
#include "app/paths.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/dos/dos_api.h"

namespace {

constexpr char kOpenFilePrompt[] = "~Open file";
constexpr char kIconFileName[] = "MIRDO.ICO";

// A DOS path's name separator, either slash. The platform's own test of it lives among the
// file services' internals, which the program does not include (it calls dos_api.h only).
bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// Copies length characters from begin into out (CCHMAXPATH characters), cut to fit.
void PutPiece(char* out, const char* begin, size_t length) {
  if (!out) return;
  if (length > CCHMAXPATH - 1) length = CCHMAXPATH - 1;
  std::memcpy(out, begin, length);
  out[length] = '\0';
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A name with a drive and a relative directory ("D:X\README.TXT") is taken from that
// drive's current directory, which the start-file rules are about to move into X: written
// out in full first ("D:\BASE\X\README.TXT"), it keeps naming the same file afterwards.
// Returns false when the full name does not fit the field; a drive that cannot be asked
// leaves the name as it is (the drive step then fails on it).
bool QualifyRelativeDirectory(char* fileName) {
  if (!IsDriveLetter(fileName[0]) || fileName[1] != ':') return true;
  const char* rest = fileName + 2;
  if (*rest == '\0' || IsPathSeparator(*rest)) return true;
  bool fHasDirectory = false;
  for (const char* p = rest; *p; ++p) fHasDirectory = fHasDirectory || IsPathSeparator(*p);
  if (!fHasDirectory) return true;  // "D:NAME" moves no folder.

  const char chUpper = static_cast<char>(fileName[0] & ~0x20);
  char szCurrent[CCHMAXPATH];
  ULONG cbCurrent = sizeof szCurrent;
  if (DosQueryCurrentDir(static_cast<ULONG>(chUpper - 'A' + 1), reinterpret_cast<PBYTE>(szCurrent), &cbCurrent) !=
      NO_ERROR) {
    return true;
  }
  char szFull[CCHMAXPATH];
  const int cch = std::snprintf(szFull, sizeof szFull, "%c:\\%s%s%s", fileName[0], szCurrent,
                                szCurrent[0] != '\0' ? "\\" : "", rest);
  if (cch < 0 || static_cast<size_t>(cch) > CCHMAXPATH - 1) return false;
  std::memcpy(fileName, szFull, static_cast<size_t>(cch) + 1);
  return true;
}

}  // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  for (char* out : {drive, dir, fname, ext}) {
    if (out) out[0] = '\0';
  }
  if (!path || !*path) return;

  const char* rest = path;
  if (path[1] == ':') {
    PutPiece(drive, path, 2);
    rest = path + 2;
  }
  const char* lastSeparator = nullptr;
  const char* lastDot = nullptr;
  const char* end = rest;
  for (; *end; ++end) {
    if (IsPathSeparator(*end)) lastSeparator = end;
    if (*end == '.') lastDot = end;
  }
  const char* nameStart = rest;
  if (lastSeparator) {
    PutPiece(dir, rest, static_cast<size_t>(lastSeparator + 1 - rest));
    nameStart = lastSeparator + 1;
  }
  if (lastDot && lastDot >= nameStart) {
    PutPiece(fname, nameStart, static_cast<size_t>(lastDot - nameStart));
    PutPiece(ext, lastDot, static_cast<size_t>(end - lastDot));
  } else {
    PutPiece(fname, nameStart, static_cast<size_t>(end - nameStart));
  }
}

char* QueryProgramDir(char* destination, const char* programPath) {
  destination[0] = '\0';
  if (!programPath || std::strlen(programPath) > CCHMAXPATH - 1) return destination;
  char drive[CCHMAXPATH];
  char dir[CCHMAXPATH];
  _splitpath(programPath, drive, dir, nullptr, nullptr);
  const size_t dirLength = std::strlen(dir);
  if (dirLength > 0) dir[dirLength - 1] = '\0';
  // Drive and directory come from one path of at most CCHMAXPATH - 1 characters.
  std::snprintf(destination, CCHMAXPATH, "%s%s", drive, dir);
  return destination;
}

APIRET SetFileDirectory(char* fileName) {
  for (char* p = fileName; *p; ++p) {
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  }
  char drive[CCHMAXPATH];
  char dir[CCHMAXPATH];
  _splitpath(fileName, drive, dir, nullptr, nullptr);
  // Without a drive part the number wraps below 1 and names no drive.
  const ULONG driveNumber = static_cast<ULONG>(static_cast<unsigned char>(drive[0])) - 64u;
  if (const APIRET rc = DosSetDefaultDisk(driveNumber); rc != NO_ERROR) return rc;
  const size_t dirLength = std::strlen(dir);
  if (dirLength > 0) dir[dirLength - 1] = '\0';
  if (dir[0] == '\0') return NO_ERROR;
  return DosSetCurrentDir(dir);
}

void JoinDirectoryAndName(char* destination, const char* directory, const char* name) {
  if (std::strlen(directory) + 1 + std::strlen(name) > CCHMAXPATH - 1) directory = "";
  std::snprintf(destination, CCHMAXPATH, "%s\\%s", directory, name);
}

void ApplyStartFileRules(PAPPDATA pApp, int argc, char* argv[]) {
  if (argc < 2 || !argv || !argv[1]) {
    pApp->szFileName[0] = '\0';
    return;
  }
  const size_t length = std::strlen(argv[1]);
  if (length <= CCHMAXPATH - 1) {
    std::memcpy(pApp->szFileName, argv[1], length + 1);
    if (QualifyRelativeDirectory(pApp->szFileName) && SetFileDirectory(pApp->szFileName) == NO_ERROR) return;
  }
  JoinDirectoryAndName(pApp->szFileName, pApp->szProgDir, kOpenFilePrompt);
}

void SetIconFilePath(PAPPDATA pApp) { JoinDirectoryAndName(pApp->szIconFile, pApp->szProgDir, kIconFileName); }
