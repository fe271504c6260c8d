// Directory searches behind DosFindFirst/DosFindNext: the matching entries of one
// directory, handed out in packed FILEFINDBUF3 records, and the table of open searches.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos_api.h"

namespace zoriva::dos {

// One search: the matching names, taken when it starts, and how far it has got.
class DirectorySearch {
 public:
  // Lists the host directory hostDir (its DOS form has atRoot set at a drive's root)
  // for names whose DOS form matches pattern. error holds the errno of a directory that
  // cannot be read, else 0.
  DirectorySearch(const std::string& hostDir, bool atRoot, const std::string& pattern, ULONG flAttribute,
                  int& error);

  // Packs up to *pcFileNames further entries into the buffer; the count goes back in
  // *pcFileNames. Entries whose file vanished or whose attributes the filter refuses are
  // passed over. ERROR_NO_MORE_FILES when none is left, ERROR_BUFFER_OVERFLOW when the
  // next entry does not fit (it is kept for the next call).
  APIRET Fill(PVOID buffer, ULONG cbBuf, PULONG pcFileNames);

 private:
  // Fills record for the host name; false when it vanished or the filter refuses it.
  bool Describe(const std::string& hostName, FILEFINDBUF3& record) const;

  std::string hostDir_;             // The directory searched, with a trailing '/'.
  ULONG flAttribute_;               // May-have bits in the low byte, must-have bits above.
  std::vector<std::string> names_;  // Matching host names, in byte order, "." and ".." first.
  size_t next_ = 0;                 // Index of the next name to describe.
};

// The open searches of the process (the classic calls carry no context).
class SearchTable {
 public:
  // Searches open at once; one more fails with ERROR_NO_MORE_SEARCH_HANDLES.
  static constexpr size_t kMaxSearches = 256;

  static SearchTable& Process();

  // Keeps search under *phdir: HDIR_CREATE picks a new handle and writes it back,
  // HDIR_SYSTEM and an open handle replace the search held there.
  APIRET Open(PHDIR phdir, DirectorySearch search);
  DirectorySearch* Find(HDIR hdir);
  APIRET Close(HDIR hdir);

 private:
  std::map<HDIR, DirectorySearch> searches_;  // Open searches by handle.
  HDIR nextHandle_ = 2;                       // Handles count up from here; 1 is HDIR_SYSTEM.
};

// The size a packed record with a name of cchName characters takes, 4-byte aligned.
ULONG PackedFindRecordSize(size_t cchName);

}  // namespace zoriva::dos
