// A byte source over a POSIX file descriptor, for files and pipes alike.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "browser/listing.h"

// Reads with read(2), retrying when a signal interrupts; the descriptor stays open.
class FdByteSource final : public ByteSource {
 public:
  // What a non-blocking descriptor with nothing to read yet means.
  enum class WhenEmpty {
    Wait,  // Poll until data or the end arrives (a pipe whose writer is slow).
    Fail,  // A read error (a file that would block forever).
  };

  explicit FdByteSource(int fd, WhenEmpty whenEmpty = WhenEmpty::Fail) : fd_(fd), whenEmpty_(whenEmpty) {}

  ByteRead Read(unsigned char* pBuffer, size_t cb) override {
    for (;;) {
      const ssize_t cbRead = read(fd_, pBuffer, cb);
      if (cbRead >= 0) {
        return {static_cast<size_t>(cbRead), 0};
      }
      if (errno == EINTR) {
        continue;
      }
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && whenEmpty_ == WhenEmpty::Wait) {
        pollfd pfd{fd_, POLLIN, 0};
        if (poll(&pfd, 1, -1) >= 0 || errno == EINTR) {
          continue;
        }
      }
      return {0, errno};
    }
  }

 private:
  int fd_;               // not owned
  WhenEmpty whenEmpty_;  // how an empty non-blocking descriptor is treated
};
