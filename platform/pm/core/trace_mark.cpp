// The trace mark: one appended line, written at once so that a reader polling the file
// sees it before the frame that follows. The file is opened for each mark: marks are a
// frame apart at the most, and nothing stays open while tracing is off.
#include "platform/pm/core/trace_api.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

void PmTraceMark(const char* pszEvent) {
  const char* pszPath = std::getenv("ZORIVA_TRACE");
  if (pszPath == nullptr || *pszPath == '\0') return;
  const int fd = open(pszPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char szLine[96];
  const int cch = std::snprintf(szLine, sizeof szLine, "%.40s %lld\n", pszEvent,
                                static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
  if (cch > 0) {
    [[maybe_unused]] const ssize_t cbWritten = write(fd, szLine, static_cast<size_t>(cch));
  }
  close(fd);
}
