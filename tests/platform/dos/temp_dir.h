// Test helpers: a temporary host folder removed with everything in it, and a guard
// that puts the process's drive table back to its default around a test.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dos/dos_api.h"
#include "platform/dos/drive_table.h"

namespace zoriva::test {

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/zoriva-dos-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "";
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  // Creates the folder relative (and its parents).
  void MakeDir(const std::string& relative) const { std::filesystem::create_directories(*this / relative); }
  // Writes bytes to the file relative, making its folder first.
  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(*this / relative).parent_path());
    std::ofstream(*this / relative, std::ios::binary) << bytes;
  }
  // The bytes of the file relative; empty when it cannot be read.
  std::string Read(const std::string& relative) const {
    std::ifstream in(*this / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string path_;  // The folder, canonical under /tmp.
};

// Resets the drive table on construction and destruction.
struct DriveTableGuard {
  DriveTableGuard() { zoriva::dos::ResetDrives(); }
  ~DriveTableGuard() { zoriva::dos::ResetDrives(); }
};

// Changes the host's current directory for the guard's lifetime.
class HostCwdGuard {
 public:
  explicit HostCwdGuard(const std::string& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~HostCwdGuard() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }

 private:
  std::filesystem::path saved_;  // The directory to return to.
};

// The current directory of a drive (0: the current drive) as DosQueryCurrentDir
// reports it, or "<error>" when the query fails.
inline std::string CurrentDir(ULONG disk) {
  BYTE buffer[CCHMAXPATH * 4];
  ULONG size = sizeof buffer;
  if (DosQueryCurrentDir(disk, buffer, &size) != NO_ERROR) return "<error>";
  return reinterpret_cast<char*>(buffer);
}

// The current drive number, or 0 when the query fails.
inline ULONG CurrentDisk() {
  ULONG disk = 0, logical = 0;
  if (DosQueryCurrentDisk(&disk, &logical) != NO_ERROR) return 0;
  return disk;
}

}  // namespace zoriva::test
