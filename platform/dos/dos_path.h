// DOS paths ("D:\DOCS\README.TXT", relative names, either separator) resolved to host
// paths through the drive table, and host paths written back in DOS form.
#pragma once

#include <string>
#include <vector>

#include "platform/os2_types.h"

namespace zoriva::dos {

// Whether a character separates the names of a DOS path: the backslash, or the slash,
// which DOS paths take as well.
inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// A DOS path taken apart against the drive table.
struct ResolvedPath {
  int drive = 0;                        // Index of the drive (0 = A).
  std::vector<std::string> components;  // Host names below the drive's root.
  bool lastExists = true;               // False when the final name was not found.
};

// Resolves a DOS path: drive letter or the current drive; absolute, or relative to
// that drive's current directory; "." and ".." (never above the drive's root); empty
// components skipped, so a doubled separator is the root. Each name is looked up as
// its exact host name first, then as a host name whose DOS form matches ignoring
// case (the first such name in byte order), which also finds aliases; an alias that
// two names of the directory answer to is not found at all. Every name but
// the last must be an existing directory; a missing last name is kept literally with
// lastExists false.
// Errors: ERROR_INVALID_PARAMETER (null), ERROR_PATH_NOT_FOUND (empty, or a missing
// or non-directory name on the way), ERROR_INVALID_DRIVE (no such letter or drive),
// ERROR_FILENAME_EXCED_RANGE (longer than CCHMAXPATH - 1 characters).
APIRET ResolveDosComponents(const char* dosPath, ResolvedPath& resolved);

// The same, giving the host path. A missing last name resolves to the literal name
// (in UTF-8) for the caller to fail on.
APIRET ResolveDosPath(const char* dosPath, std::string& hostPath);

// The fully qualified DOS form ("C:\work\Notes.txt") of a host path, absolute or
// relative to the host's current directory; the path need not exist. The existing
// parent is made canonical, the drive is the mapped drive with the longest root that
// contains the path, and each name is written in code page 437 or as its alias.
// Errors: ERROR_INVALID_PARAMETER (null), ERROR_PATH_NOT_FOUND (empty, or on no
// drive), ERROR_FILENAME_EXCED_RANGE (the DOS form would not fit CCHMAXPATH).
APIRET HostPathToDos(const char* hostPath, std::string& dosPath);

// The DOS form of a drive's current directory without drive and leading backslash.
std::string DosFormOfComponents(const std::vector<std::string>& components);

}  // namespace zoriva::dos
