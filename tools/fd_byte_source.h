// A byte source over a POSIX file descriptor, for files and pipes alike.
#pragma once

#include <unistd.h>

#include <cerrno>

#include "browser/listing.h"

// Reads with read(2), retrying when a signal interrupts; the descriptor stays open.
class FdByteSource final : public ByteSource {
 public:
  explicit FdByteSource(int fd) : fd_(fd) {}

  ByteRead Read(unsigned char* pBuffer, size_t cb) override {
    for (;;) {
      const ssize_t cbRead = read(fd_, pBuffer, cb);
      if (cbRead >= 0) {
        return {static_cast<size_t>(cbRead), 0};
      }
      if (errno != EINTR) {
        return {0, errno};
      }
    }
  }

 private:
  int fd_;  // not owned
};
