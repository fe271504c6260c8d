// Opening host files for reading the way the DOS layer allows: regular files only,
// never blocking on a FIFO, and the owning descriptor that closes itself.
#pragma once

#include <sys/stat.h>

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

// Which host file types may be opened for reading.
using FileTypeCheck = bool (*)(mode_t mode);
inline bool IsRegularFileType(mode_t mode) { return S_ISREG(mode); }

// Opens the regular file at hostPath read-only. A directory, FIFO, socket or device
// fails with ENOENT, like a missing file; the check runs before opening and again on
// the opened descriptor. The descriptor stays non-blocking: a file that looks regular
// but has nothing to give yet (a kernel log, a FUSE file whose server stalls) makes
// the read fail with EAGAIN instead of hanging the program. Regular files on disk are
// unaffected, as they never block. accept replaces the type check (tests use it to
// stand a FIFO in for such a file). The access time is kept where the caller may ask for
// that (O_NOATIME). On failure the result is invalid and error holds errno.
UniqueFd OpenRegularForReading(const std::string& hostPath, int& error, FileTypeCheck accept = IsRegularFileType);

// The DOS return code for an errno value of a failed open.
APIRET ErrnoToApiret(int error);

// The errno value for a DOS return code of a failed resolution.
int ApiretToErrno(APIRET rc);

}  // namespace zoriva::dos
