// A time line of the pixels reaching the host screen, for measuring the user's path from a
// key press to the screen: off unless ZORIVA_TRACE names a file to append to.
#pragma once

namespace pm::sdl {

// Appends "present MICROSECONDS" (the system's real-time clock, the clock `date +%s%6N`
// reads) to the file named by ZORIVA_TRACE after every present. The file is opened for
// appending, so other writers of the same process or of others may share it; each line
// goes out in one write. Without the variable, or when the file cannot be opened, marking
// costs one test and does nothing.
class PresentTrace {
 public:
  PresentTrace();
  ~PresentTrace();
  PresentTrace(const PresentTrace&) = delete;
  PresentTrace& operator=(const PresentTrace&) = delete;

  void Mark(const char* event) {
    if (fd_ >= 0) Write(event);
  }

 private:
  void Write(const char* event);

  int fd_ = -1;  // The trace file, or -1 when tracing is off.
};

}  // namespace pm::sdl
