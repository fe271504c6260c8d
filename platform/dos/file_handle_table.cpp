// The handle table behind DosOpen, DosRead, DosQueryFileInfo and DosClose: small
// numbers from 1 up, each owning its descriptor.
#include "platform/dos/file_handle_table.h"

#include "platform/dos/dos_api.h"

namespace zoriva::dos {

FileHandleTable& FileHandleTable::Process() {
  static FileHandleTable table;
  return table;
}

APIRET FileHandleTable::Add(UniqueFd fd, std::string hostPath, HFILE& handle) {
  if (entries_.size() >= kMaxHandles) return ERROR_TOO_MANY_OPEN_FILES;
  HFILE candidate = 1;
  for (const auto& [number, entry] : entries_) {
    if (number != candidate) break;
    ++candidate;
  }
  entries_.emplace(candidate, Entry{std::move(fd), std::move(hostPath)});
  handle = candidate;
  return NO_ERROR;
}

FileHandleTable::Entry* FileHandleTable::Find(HFILE handle) {
  const auto it = entries_.find(handle);
  return it == entries_.end() ? nullptr : &it->second;
}

APIRET FileHandleTable::Close(HFILE handle) {
  return entries_.erase(handle) == 1 ? NO_ERROR : ERROR_INVALID_HANDLE;
}

}  // namespace zoriva::dos
