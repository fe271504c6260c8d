// Opening host files for reading the way the DOS layer allows: regular files only,
// never blocking on a FIFO, and the owning descriptor that closes itself.
#pragma once

#include <string>

#include "platform/os2_types.h"

namespace zoriva::dos {

// Owns a host file descriptor; closes it when destroyed.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release();

 private:
  int fd_ = -1;  // The descriptor, or -1 for none.
};

// Opens the regular file at hostPath read-only. A directory, FIFO, socket or device
// fails with ENOENT, like a missing file; the check runs before opening and again on
// the opened descriptor, which is opened non-blocking so a FIFO cannot stall and then
// switched to blocking reads. On failure the result is invalid and error holds errno.
UniqueFd OpenRegularForReading(const std::string& hostPath, int& error);

// The DOS return code for an errno value of a failed open.
APIRET ErrnoToApiret(int error);

// The errno value for a DOS return code of a failed resolution.
int ApiretToErrno(APIRET rc);

}  // namespace zoriva::dos
