// The process's open DOS file handles: each handle owns its host descriptor and
// remembers the host path it was opened by, for the information query.
#pragma once

#include <map>
#include <string>

#include "platform/dos/host_file.h"
#include "platform/os2_types.h"

namespace zoriva::dos {

class FileHandleTable {
 public:
  // Handles in use at once; one more open fails with ERROR_TOO_MANY_OPEN_FILES.
  static constexpr size_t kMaxHandles = 256;

  struct Entry {
    UniqueFd fd;           // The open host file.
    std::string hostPath;  // The host path it was opened by.
  };

  // The process-wide table behind DosOpen and friends (the classic calls carry no
  // context); its descriptors close when the process ends.
  static FileHandleTable& Process();

  // Takes ownership of fd and gives it the smallest free handle from 1 up.
  APIRET Add(UniqueFd fd, std::string hostPath, HFILE& handle);
  // The entry of an open handle, or null.
  Entry* Find(HFILE handle);
  // Closes the handle; ERROR_INVALID_HANDLE when it is not open.
  APIRET Close(HFILE handle);
  size_t OpenCount() const { return entries_.size(); }

 private:
  std::map<HFILE, Entry> entries_;  // Open handles, by number.
};

}  // namespace zoriva::dos
