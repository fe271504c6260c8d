// What the file dialog needs of the file system, through the DOS calls only: fully
// qualified directory names, the walk along a typed path, and sorted directory listings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/os2_types.h"

namespace pm::filedlg {

// A fully qualified DOS directory: "D:\" for a root, else "D:\DOCS" without a trailing
// backslash.
bool IsDriveRoot(const std::string& directory);
std::string Join(const std::string& directory, const std::string& name);
std::string ParentOf(const std::string& directory);
// The drive's current directory ("D:\WORK"), or nothing for a drive that does not exist.
std::optional<std::string> CurrentDirectoryOf(ULONG drive);
// True when the text holds a "*" or a "?".
bool HasWildcard(const std::string& text);

// Where a typed name leads: the directory its folders name and its last part (empty
// after a trailing separator). The folders are checked and written with their DOS names.
struct TypedPath {
  std::string directory;  // Fully qualified.
  std::string last;       // The last part, as typed.
};
// Nothing when a drive or a folder on the way does not exist.
std::optional<TypedPath> WalkTypedPath(const std::string& current, const std::string& text);

// One entry of a directory found by name.
struct FoundEntry {
  std::string name;  // Its DOS name.
  bool isDirectory;
};
// The entry that the name stands for in directory (hidden and system ones included): the
// one written exactly so when names differ only in case, else the first that matches.
std::optional<FoundEntry> FindEntry(const std::string& directory, const std::string& name);

// The non-hidden folders (without "." and "..") or the files matching pattern in
// directory, sorted with letters of either case equal, then by byte. An unreadable or
// vanished directory lists nothing.
std::vector<std::string> ListFolders(const std::string& directory);
std::vector<std::string> ListFiles(const std::string& directory, const std::string& pattern);

// Case-insensitive order of names (a..z equal to A..Z), ties broken by bytes.
bool NameLess(const std::string& a, const std::string& b);

}  // namespace pm::filedlg
