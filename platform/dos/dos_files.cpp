// The classic file calls over the host: read-only DosOpen, DosRead, DosQueryFileInfo
// at levels 2 and 12, DosClose, and the DosFopen stream the listing reads.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos/dos_api.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file_handle_table.h"
#include "platform/dos/file_status.h"
#include "platform/dos/host_file.h"

namespace zoriva::dos {

namespace {

constexpr ULONG kActionMask = 0x000F;     // What to do when the file exists.
constexpr ULONG kNewActionMask = 0x00F0;  // What to do when it does not.
constexpr ULONG kAccessMask = 0x0007;     // Read, write or both.

// Resolves a DOS name and opens it as a regular file for reading.
APIRET OpenDosFile(PCSZ dosName, UniqueFd& fd, std::string& hostPath) {
  if (const APIRET rc = ResolveDosPath(dosName, hostPath); rc != NO_ERROR) return rc;
  int error = 0;
  fd = OpenRegularForReading(hostPath, error);
  return fd.Valid() ? NO_ERROR : ErrnoToApiret(error);
}

}  // namespace
}  // namespace zoriva::dos

using zoriva::dos::FileHandleTable;

APIRET DosOpen(PCSZ pszFileName, PHFILE phf, PULONG pulAction, ULONG /*cbFile*/, ULONG /*ulAttribute*/,
               ULONG fsOpenFlags, ULONG fsOpenMode, PEAOP2 /*peaop2*/) {
  if (!pszFileName || !phf) return ERROR_INVALID_PARAMETER;
  // The program never writes: write access and creating or replacing are refused.
  if ((fsOpenMode & zoriva::dos::kAccessMask) != OPEN_ACCESS_READONLY) return ERROR_ACCESS_DENIED;
  if ((fsOpenFlags & zoriva::dos::kNewActionMask) != OPEN_ACTION_FAIL_IF_NEW) return ERROR_ACCESS_DENIED;
  const ULONG action = fsOpenFlags & zoriva::dos::kActionMask;
  if (action == OPEN_ACTION_REPLACE_IF_EXISTS) return ERROR_ACCESS_DENIED;
  if (action != OPEN_ACTION_OPEN_IF_EXISTS) return ERROR_OPEN_FAILED;

  zoriva::dos::UniqueFd fd;
  std::string hostPath;
  if (const APIRET rc = zoriva::dos::OpenDosFile(pszFileName, fd, hostPath); rc != NO_ERROR) return rc;
  HFILE handle = 0;
  if (const APIRET rc = FileHandleTable::Process().Add(std::move(fd), std::move(hostPath), handle); rc != NO_ERROR) {
    return rc;
  }
  *phf = handle;
  if (pulAction) *pulAction = FILE_EXISTED;
  return NO_ERROR;
}

APIRET DosRead(HFILE hFile, PVOID pBuffer, ULONG cbRead, PULONG pcbActual) {
  FileHandleTable::Entry* entry = FileHandleTable::Process().Find(hFile);
  if (!entry) return ERROR_INVALID_HANDLE;
  if (!pcbActual || (!pBuffer && cbRead > 0)) return ERROR_INVALID_PARAMETER;
  auto* out = static_cast<char*>(pBuffer);
  ULONG total = 0;
  // Fills the buffer unless the file ends first, so a short count always means the end.
  while (total < cbRead) {
    const ssize_t got = read(entry->fd.Get(), out + total, cbRead - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      *pcbActual = total;
      return ERROR_READ_FAULT;
    }
    if (got == 0) break;
    total += static_cast<ULONG>(got);
  }
  *pcbActual = total;
  return NO_ERROR;
}

APIRET DosQueryFileInfo(HFILE hf, ULONG ulInfoLevel, PVOID pInfo, ULONG cbInfoBuf) {
  FileHandleTable::Entry* entry = FileHandleTable::Process().Find(hf);
  if (!entry) return ERROR_INVALID_HANDLE;
  if (ulInfoLevel != FIL_QUERYEASIZE && ulInfoLevel != FIL_QUERYEASIZEL) return ERROR_INVALID_LEVEL;
  if (!pInfo) return ERROR_INVALID_PARAMETER;
  const size_t needed = ulInfoLevel == FIL_QUERYEASIZE ? sizeof(FILESTATUS4) : sizeof(FILESTATUS4L);
  if (cbInfoBuf < needed) return ERROR_BUFFER_OVERFLOW;
  FILESTATUS4L info{};
  if (const APIRET rc = zoriva::dos::QueryFdStatus(entry->fd.Get(), entry->hostPath, info); rc != NO_ERROR) {
    return rc;
  }
  if (ulInfoLevel == FIL_QUERYEASIZE) {
    const FILESTATUS4 level2 = zoriva::dos::ToLevel2(info);
    std::memcpy(pInfo, &level2, sizeof level2);
  } else {
    std::memcpy(pInfo, &info, sizeof info);
  }
  return NO_ERROR;
}

APIRET DosClose(HFILE hFile) { return FileHandleTable::Process().Close(hFile); }

FILE* DosFopen(PCSZ pszFileName, PCSZ pszMode) {
  if (!pszFileName || !pszMode || pszMode[0] != 'r') {
    errno = (pszMode && (pszMode[0] == 'w' || pszMode[0] == 'a')) ? EACCES : EINVAL;
    return nullptr;
  }
  if (std::strpbrk(pszMode, "wa+")) {
    errno = EACCES;
    return nullptr;
  }
  zoriva::dos::UniqueFd fd;
  std::string hostPath;
  if (const APIRET rc = zoriva::dos::OpenDosFile(pszFileName, fd, hostPath); rc != NO_ERROR) {
    errno = zoriva::dos::ApiretToErrno(rc);
    return nullptr;
  }
  FILE* stream = fdopen(fd.Get(), "rb");
  if (!stream) return nullptr;  // errno from fdopen; fd still owned and closed here.
  fd.Release();
  return stream;
}
