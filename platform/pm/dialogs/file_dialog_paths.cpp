// The file dialog's view of the file system: qualified directory names, walking typed
// paths folder by folder, and directory listings read in large batches and sorted once.
#include "platform/pm/dialogs/file_dialog_paths.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/dos/dos_api.h"
#include "platform/dos/dos_path.h"

namespace pm::filedlg {
namespace {

constexpr ULONG kSearchBuffer = 64 * 1024;  // Bytes of found records taken per call.
constexpr ULONG kSearchCount = 4096;        // Records asked for per call.

// Only a to z change, whatever the locale, so accented letters keep their own byte values in drive
// checks and sorting.
char FoldLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Every name a search finds, with its attributes.
std::vector<FoundEntry> Search(const std::string& searchPath, ULONG attributes, ULONG maxCount) {
  std::vector<FoundEntry> found;
  // A path too long for a DOS call gives the same empty result as a search without matches.
  if (searchPath.size() >= CCHMAXPATH) return found;
  std::vector<unsigned char> buffer(kSearchBuffer);
  HDIR hdir = HDIR_CREATE;
  ULONG count = std::min(kSearchCount, maxCount);
  APIRET rc = DosFindFirst(searchPath.c_str(), &hdir, attributes, buffer.data(), kSearchBuffer, &count, FIL_STANDARD);
  if (rc != NO_ERROR) {
    // Among the failures, only an overflow is treated as leaving a search handle open to close.
    if (rc == ERROR_BUFFER_OVERFLOW) DosFindClose(hdir);
    return found;
  }
  while (rc == NO_ERROR) {
    const unsigned char* at = buffer.data();
    // The returned count must bound this walk, because the last record's offset to the next one is
    // 0.
    for (ULONG i = 0; i < count; ++i) {
      const auto* record = reinterpret_cast<const FILEFINDBUF3*>(at);
      found.push_back({std::string(record->achName, record->cchName), (record->attrFile & FILE_DIRECTORY) != 0});
      at += record->oNextEntryOffset;
    }
    if (found.size() >= maxCount) break;
    // The previous call overwrote count with the number it returned, so the batch size is set
    // again.
    count = kSearchCount;
    rc = DosFindNext(hdir, buffer.data(), kSearchBuffer, &count);
  }
  DosFindClose(hdir);
  return found;
}

}  // namespace

// Works only on the qualified form: "D:\" has three characters, while the shortest folder, "D:\A",
// has four.
bool IsDriveRoot(const std::string& directory) { return directory.size() == 3; }

std::string Join(const std::string& directory, const std::string& name) {
  return IsDriveRoot(directory) ? directory + name : directory + "\\" + name;
}

std::string ParentOf(const std::string& directory) {
  if (IsDriveRoot(directory)) return directory;
  const size_t cut = directory.find_last_of('\\');
  // A cut at index 2 is the root's own backslash and must stay: "D:\DOCS" gives "D:\", while
  // "D:\DOCS\A" cuts at 7 and gives "D:\DOCS".
  return cut <= 2 ? directory.substr(0, 3) : directory.substr(0, cut);
}

std::optional<std::string> CurrentDirectoryOf(ULONG drive) {
  BYTE buffer[CCHMAXPATH];
  ULONG size = sizeof buffer;
  if (DosQueryCurrentDir(drive, buffer, &size) != NO_ERROR) return std::nullopt;
  // The call returns the path without drive or leading backslash, so a root yields an empty buffer
  // and the result is just "C:\" for drive 3.
  std::string text = "A:\\";
  text[0] = static_cast<char>('A' + drive - 1);
  return text + reinterpret_cast<const char*>(buffer);
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// Picks a starting directory, splits the rest at separators, then checks each folder on disk. From
// "D:\WORK", "..\DOCS\A.TXT" goes up to "D:\", enters "D:\DOCS" and returns "A.TXT" as last, which
// is not looked up and may be a pattern or a missing name.
std::optional<TypedPath> WalkTypedPath(const std::string& current, const std::string& text) {
  std::string directory = current;
  size_t at = 0;
  if (text.size() >= 2 && text[1] == ':') {
    const char letter = FoldLetter(text[0]);
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    const auto base = CurrentDirectoryOf(static_cast<ULONG>(letter - 'A' + 1));
    if (!base) return std::nullopt;
    // "C:NAME" without a separator is relative to that drive's own current directory, not to the
    // one shown.
    directory = *base;
    at = 2;
  }
  if (at < text.size() && zoriva::dos::IsPathSeparator(text[at])) directory = directory.substr(0, 3);
  std::vector<std::string> parts;
  std::string part;
  for (; at < text.size(); ++at) {
    if (zoriva::dos::IsPathSeparator(text[at])) {
      // Leading and doubled separators produce empty parts, which are dropped.
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += text[at];
    }
  }
  for (const std::string& folder : parts) {
    if (folder == ".") continue;
    if (folder == "..") {
      directory = ParentOf(directory);
      continue;
    }
    // FindEntry passes the name to a search, so a wildcard here would silently enter whichever
    // folder matched.
    if (HasWildcard(folder)) return std::nullopt;
    const auto entry = FindEntry(directory, folder);
    if (!entry || !entry->isDirectory) return std::nullopt;
    directory = Join(directory, entry->name);
    if (directory.size() >= CCHMAXPATH) return std::nullopt;
  }
  return TypedPath{directory, part};
}

std::optional<FoundEntry> FindEntry(const std::string& directory, const std::string& name) {
  // A search matches letters of either case, so "readme" finds "README" as well when both
  // exist; the one written exactly as typed is the one meant.
  const auto found = Search(Join(directory, name), FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM, ~ULONG{0});
  if (found.empty()) return std::nullopt;
  const auto exact = std::find_if(found.begin(), found.end(), [&name](const FoundEntry& e) { return e.name == name; });
  return exact != found.end() ? *exact : found.front();
}

bool NameLess(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char x = FoldLetter(a[i]);
    const char y = FoldLetter(b[i]);
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Only identical names compare equal, which keeps the order definite: "README" comes before
  // "readme".
  return a < b;
}

std::vector<std::string> ListFolders(const std::string& directory) {
  std::vector<std::string> names;
  // FILE_DIRECTORY alone would add folders to the ordinary files; the MUST_HAVE flag leaves the
  // files out.
  for (auto& entry : Search(Join(directory, "*"), FILE_DIRECTORY | MUST_HAVE_DIRECTORY, ~ULONG{0})) {
    if (entry.name != "." && entry.name != "..") names.push_back(std::move(entry.name));
  }
  std::sort(names.begin(), names.end(), NameLess);
  return names;
}

std::vector<std::string> ListFiles(const std::string& directory, const std::string& pattern) {
  std::vector<std::string> names;
  for (auto& entry : Search(Join(directory, pattern), FILE_NORMAL, ~ULONG{0})) names.push_back(std::move(entry.name));
  std::sort(names.begin(), names.end(), NameLess);
  return names;
}

}  // namespace pm::filedlg
