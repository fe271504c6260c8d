// Library search and reading: candidates from HELP, the current and the program directory;
// reads at most one byte past the size bound, so a huge file costs no more than that.
#include "platform/help/library_file.h"

#include <cstdlib>

#include "platform/dos/dos_api.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/process_args.h"

namespace pm::help {

namespace {

// A colon counts as well, so a drive-only name such as "D:BOOK" also skips the search.
bool HasDirectory(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

// A separator is added only when `dir` lacks one: "D:\BOOKS" gains a backslash, while "D:\" and
// "D:" are joined as they stand.
std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  const char last = dir.back();
  if (last == '\\' || last == '/' || last == ':') return dir + name;
  return dir + "\\" + name;
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// A HELP entry as a DOS directory: host paths are converted; others are DOS paths already.
std::string EntryAsDos(const std::string& entry) {
  // `front()` needs a non-empty entry, which CandidatePaths ensures; a failed conversion returns
  // an empty string, and the caller drops that entry.
  if (entry.front() != '/') return entry;
  std::string dos;
  return zoriva::dos::HostPathToDos(entry.c_str(), dos) == NO_ERROR ? dos : std::string{};
}

// Reads the whole file, or reports why not. `bytes` holds at most kMaxLibraryBytes + 1.
APIRET ReadBounded(HFILE hf, std::string& bytes) {
  bytes.clear();
  char chunk[16384];
  while (bytes.size() <= kMaxLibraryBytes) {
    ULONG got = 0;
    const APIRET rc = DosRead(hf, chunk, sizeof chunk, &got);
    if (rc != NO_ERROR) return rc;
    // A successful read of zero bytes marks the end of the file.
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  return NO_ERROR;
}

}  // namespace

SearchPlaces ProcessSearchPlaces() {
  SearchPlaces places;
  // `getenv` returns null for an unset variable, and a string must not be assigned from null.
  if (const char* help = std::getenv("HELP")) places.helpVariable = help;
  const std::string exe = zoriva::dos::QueryProgramHostPath();
  const size_t slash = exe.rfind('/');
  if (slash != std::string::npos) {
    std::string dos;
    // For a program directly in the root, the part before the slash would be empty, so "/" is
    // kept; "/opt/app/view" gives "/opt/app".
    const std::string dir = slash == 0 ? "/" : exe.substr(0, slash);
    if (zoriva::dos::HostPathToDos(dir.c_str(), dos) == NO_ERROR) places.programDir = dos;
  }
  return places;
}

std::vector<std::string> CandidatePaths(const std::string& name, const SearchPlaces& places) {
  if (name.empty() || name.size() >= CCHMAXPATH) return {};
  if (HasDirectory(name)) return {name};
  std::vector<std::string> out;
  size_t start = 0;
  const std::string& help = places.helpVariable;
  // With "C:\H;D:\B" (size 9), `start` goes 0, 5, 10 and the loop ends. An empty variable or a
  // trailing ';' yields one empty entry, which is skipped below.
  while (start <= help.size()) {
    size_t end = help.find(';', start);
    if (end == std::string::npos) end = help.size();
    const std::string entry = Trim(help.substr(start, end - start));
    if (!entry.empty()) {
      const std::string dir = EntryAsDos(entry);
      if (!dir.empty()) out.push_back(Join(dir, name));
    }
    start = end + 1;
  }
  out.push_back(name);
  if (!places.programDir.empty()) out.push_back(Join(places.programDir, name));
  return out;
}

LoadResult LoadHelpLibrary(const std::string& name, const SearchPlaces& places) {
  LoadResult result;
  for (const std::string& path : CandidatePaths(name, places)) {
    // A name that passed the length check can still grow too long once joined to a directory; only
    // that candidate is skipped.
    if (path.size() >= CCHMAXPATH) continue;
    HFILE hf = 0;
    ULONG action = 0;
    // Opening never creates a file. Any failure, not just a missing file, moves on to the next
    // candidate.
    if (DosOpen(path.c_str(), &hf, &action, 0, FILE_NORMAL, OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                OPEN_FLAGS_NOINHERIT | OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READONLY, nullptr) != NO_ERROR) {
      continue;
    }
    result.path = path;
    std::string bytes;
    const APIRET rc = ReadBounded(hf, bytes);
    // Closed before `rc` is examined, so the failure return does not leak the handle.
    DosClose(hf);
    // Set ahead of the checks so that both early returns report it; only a successful parse
    // replaces it.
    result.status = LoadStatus::kUnreadable;
    if (rc != NO_ERROR) {
      result.error = "read error " + std::to_string(rc);
      return result;
    }
    ParseResult parsed = ParseHelpLibrary(bytes);
    if (!parsed.library) {
      result.error = parsed.errorLine != 0 ? "line " + std::to_string(parsed.errorLine) + ": " + parsed.error
                                           : parsed.error;
      return result;
    }
    result.status = LoadStatus::kLoaded;
    result.library = std::move(parsed.library);
    return result;
  }
  // Reached only when no candidate opened: the status is still the default kNotFound, and the path
  // is empty.
  return result;
}

}  // namespace pm::help
