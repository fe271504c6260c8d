// Read-only opening of regular host files without blocking, and the mapping between
// host error numbers and DOS return codes.
#include "platform/dos/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_api.h"

namespace zoriva::dos {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) close(fd_);
}

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

UniqueFd OpenRegularForReading(const std::string& hostPath, int& error, FileTypeCheck accept) {
  struct stat st {};
  if (stat(hostPath.c_str(), &st) != 0) {
    error = errno;
    return {};
  }
  if (!accept(st.st_mode)) {
    error = ENOENT;
    return {};
  }
  // Viewing a file leaves even its access time alone where the system allows it (the
  // owner or a privileged user); anyone else opens it the ordinary way.
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  UniqueFd fd(open(hostPath.c_str(), kFlags | O_NOATIME));
  if (!fd.Valid() && errno == EPERM) fd = UniqueFd(open(hostPath.c_str(), kFlags));
  if (!fd.Valid()) {
    error = errno;
    return {};
  }
  // The name may have been replaced by something else between stat and open.
  if (fstat(fd.Get(), &st) != 0 || !accept(st.st_mode)) {
    error = ENOENT;
    return {};
  }
  return fd;
}

APIRET ErrnoToApiret(int error) {
  switch (error) {
    case ENOENT:
    case ELOOP:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EIO:
    case EAGAIN:
      return ERROR_READ_FAULT;
    default:
      return ERROR_FILE_NOT_FOUND;
  }
}

int ApiretToErrno(APIRET rc) {
  switch (rc) {
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
      return ENOMEM;
    default:
      return ENOENT;
  }
}

}  // namespace zoriva::dos
