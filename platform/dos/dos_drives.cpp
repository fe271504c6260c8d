// The classic drive and current-directory calls over the drive table: select the
// default drive, query it, and set or query a drive's current directory.
#include <sys/stat.h>

#include <cstring>

#include "platform/dos/dos_api.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drive_table.h"

using zoriva::dos::DriveTable;

APIRET DosSetDefaultDisk(ULONG disknum) {
  // Numbers outside 1..26 (including those that wrapped around from a negative
  // computation) name no drive.
  if (disknum < 1 || disknum > static_cast<ULONG>(zoriva::dos::kDriveCount)) return ERROR_INVALID_DRIVE;
  return DriveTable::Process().SetCurrentDrive(static_cast<int>(disknum) - 1) ? NO_ERROR : ERROR_INVALID_DRIVE;
}

APIRET DosQueryCurrentDisk(PULONG pdisknum, PULONG plogical) {
  if (!pdisknum || !plogical) return ERROR_INVALID_PARAMETER;
  const DriveTable& table = DriveTable::Process();
  *pdisknum = static_cast<ULONG>(table.CurrentDrive()) + 1;
  *plogical = table.MappedMask();
  return NO_ERROR;
}

APIRET DosSetCurrentDir(PCSZ pszDir) {
  zoriva::dos::ResolvedPath resolved;
  const APIRET rc = zoriva::dos::ResolveDosComponents(pszDir, resolved);
  if (rc != NO_ERROR) return rc;
  zoriva::dos::Drive* drive = DriveTable::Process().Find(resolved.drive);
  struct stat st {};
  const std::string hostPath = zoriva::dos::HostPathOf(*drive, resolved.components);
  if (!resolved.lastExists || stat(hostPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return ERROR_PATH_NOT_FOUND;
  }
  // "C:\" and the directory must fit a path field with its terminator, or every
  // later query of the current directory would hand out a name too long to use.
  constexpr size_t kDrivePrefix = 3;
  if (kDrivePrefix + zoriva::dos::DosFormOfComponents(resolved.components).size() > CCHMAXPATH - 1) {
    return ERROR_FILENAME_EXCED_RANGE;
  }
  drive->currentDir = std::move(resolved.components);
  return NO_ERROR;
}

APIRET DosQueryCurrentDir(ULONG disknum, PBYTE pBuf, PULONG pcbBuf) {
  if (!pcbBuf) return ERROR_INVALID_PARAMETER;
  const DriveTable& table = DriveTable::Process();
  const int index = disknum == 0 ? table.CurrentDrive() : static_cast<int>(disknum) - 1;
  if (disknum > static_cast<ULONG>(zoriva::dos::kDriveCount)) return ERROR_INVALID_DRIVE;
  const zoriva::dos::Drive* drive = table.Find(index);
  if (!drive) return ERROR_INVALID_DRIVE;
  const std::string text = zoriva::dos::DosFormOfComponents(drive->currentDir);
  const ULONG needed = static_cast<ULONG>(text.size() + 1);
  if (!pBuf || *pcbBuf < needed) {
    *pcbBuf = needed;
    return ERROR_BUFFER_OVERFLOW;
  }
  std::memcpy(pBuf, text.c_str(), needed);
  *pcbBuf = needed;
  return NO_ERROR;
}
