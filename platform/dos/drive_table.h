// The process's drives: which host folder each DOS drive letter stands for, the
// current drive, and each drive's current directory.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/os2_types.h"

namespace zoriva::dos {

inline constexpr int kDriveCount = 26;  // A .. Z
inline constexpr int kDriveC = 2;       // Index of C:, the default drive.

struct Drive {
  std::string hostRoot;                 // Canonical absolute host folder, "/" or without trailing '/'.
  std::vector<std::string> currentDir;  // Host names of the current directory below hostRoot.
};

class DriveTable {
 public:
  // The process-wide table. The classic API has no context argument, so the drives
  // live in this one object; it is created on first use, which is at process start
  // for the viewer (the start shim resolves its arguments through it).
  static DriveTable& Process();

  // The default: C: is the host root "/" with the host's current directory as its
  // current directory, C: is the current drive, no other drive exists.
  DriveTable();
  void Reset();

  // Maps drive index (0 = A) to an existing host folder, replacing an earlier
  // mapping; its current directory becomes its root. False when the index is out of
  // range or the folder is not a directory.
  bool Map(int index, const std::string& hostFolder);

  // The drive, or null when the index is out of range or the drive is not mapped.
  Drive* Find(int index);
  const Drive* Find(int index) const;

  int CurrentDrive() const { return current_; }
  // Fails (false) for a drive that does not exist.
  bool SetCurrentDrive(int index);

  // Bit n set for every mapped drive n (bit 0 = A).
  ULONG MappedMask() const;

 private:
  std::array<std::optional<Drive>, kDriveCount> drives_;  // Empty slots do not exist.
  int current_ = kDriveC;                                 // Index of the current drive.
};

// The host path of components below a drive's root.
std::string HostPathOf(const Drive& drive, const std::vector<std::string>& components);

// Splits an absolute host path into its names ("/a//b/" gives a, b).
std::vector<std::string> SplitHostPath(const std::string& hostPath);

// Test set-up helpers over the process table: map a letter (A..Z, either case) to a
// host folder, and go back to the default.
bool MapDrive(char letter, const std::string& hostFolder);
void ResetDrives();

}  // namespace zoriva::dos
