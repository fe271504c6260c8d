// The present trace: one line per event, written straight to the file so that a reader
// sees it the moment the pixels went out.
#include "platform/display/sdl/present_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace pm::sdl {

PresentTrace::PresentTrace() {
  const char* path = std::getenv("ZORIVA_TRACE");
  if (path != nullptr && *path != '\0') {
    fd_ = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
}

PresentTrace::~PresentTrace() {
  if (fd_ >= 0) close(fd_);
}

void PresentTrace::Write(const char* event) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char line[96];
  const int cch = std::snprintf(line, sizeof line, "%.40s %lld\n", event,
                                static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
  if (cch > 0) {
    [[maybe_unused]] const ssize_t written = write(fd_, line, static_cast<size_t>(cch));
  }
}

}  // namespace pm::sdl
