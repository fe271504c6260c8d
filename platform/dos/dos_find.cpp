// The classic directory search calls: DosFindFirst splits the search path into
// a directory and a pattern and opens a search; DosFindNext continues it.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos/dir_search.h"
#include "platform/dos/dos_api.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_file.h"

namespace zoriva::dos {
namespace {

// Splits "D:\DIR\*.TXT" into the directory part ("D:\DIR\", "D:" or "" for the current
// directory) and the pattern ("*.TXT").
void SplitSearchPath(const std::string& searchPath, std::string& directory, std::string& pattern) {
  size_t cut = searchPath.size() >= 2 && searchPath[1] == ':' ? 2 : 0;
  for (size_t i = cut; i < searchPath.size(); ++i) {
    if (IsPathSeparator(searchPath[i])) cut = i + 1;
  }
  directory = searchPath.substr(0, cut);
  pattern = searchPath.substr(cut);
}

// Resolves the directory part to a host directory and tells whether it is its drive's root.
APIRET ResolveSearchDirectory(const std::string& directory, std::string& hostDir, bool& atRoot) {
  // A bare drive ("D:") or nothing means that drive's current directory.
  const std::string dosDir = directory.empty() ? std::string(".") : directory.size() == 2 ? directory + "." : directory;
  ResolvedPath resolved;
  if (const APIRET rc = ResolveDosComponents(dosDir.c_str(), resolved); rc != NO_ERROR) return rc;
  if (!resolved.lastExists) return ERROR_PATH_NOT_FOUND;
  hostDir = HostPathOf(*DriveTable::Process().Find(resolved.drive), resolved.components);
  struct stat st {};
  if (stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  atRoot = resolved.components.empty();
  return NO_ERROR;
}

}  // namespace
}  // namespace zoriva::dos

using zoriva::dos::SearchTable;

APIRET DosFindFirst(PCSZ pszSearchPath, PHDIR phdir, ULONG flAttribute, PVOID pfindbuf, ULONG cbBuf,
                    PULONG pcFileNames, ULONG ulInfoLevel) {
  if (!pszSearchPath || !phdir || !pfindbuf || !pcFileNames || *pcFileNames == 0) return ERROR_INVALID_PARAMETER;
  if (ulInfoLevel != FIL_STANDARD) return ERROR_INVALID_LEVEL;
  const size_t length = std::strlen(pszSearchPath);
  if (length == 0) return ERROR_PATH_NOT_FOUND;
  if (length >= CCHMAXPATH) return ERROR_FILENAME_EXCED_RANGE;
  const HDIR requested = *phdir;
  if (requested != HDIR_CREATE && requested != HDIR_SYSTEM && !SearchTable::Process().Find(requested)) {
    return ERROR_INVALID_HANDLE;
  }

  std::string directory;
  std::string pattern;
  zoriva::dos::SplitSearchPath(pszSearchPath, directory, pattern);
  if (pattern.empty()) return ERROR_PATH_NOT_FOUND;
  std::string hostDir;
  bool atRoot = false;
  if (const APIRET rc = zoriva::dos::ResolveSearchDirectory(directory, hostDir, atRoot); rc != NO_ERROR) return rc;

  int error = 0;
  zoriva::dos::DirectorySearch search(hostDir, atRoot, pattern, flAttribute, error);
  if (error != 0) return error == ENOENT || error == ENOTDIR ? ERROR_PATH_NOT_FOUND : zoriva::dos::ErrnoToApiret(error);
  const APIRET rc = search.Fill(pfindbuf, cbBuf, pcFileNames);
  if (rc == ERROR_NO_MORE_FILES) {
    // Nothing matched: no search is kept, and a restarted handle ends.
    if (requested != HDIR_CREATE) SearchTable::Process().Close(requested);
    return rc;
  }
  HDIR handle = requested;
  if (const APIRET opened = SearchTable::Process().Open(&handle, std::move(search)); opened != NO_ERROR) {
    *pcFileNames = 0;
    return opened;
  }
  *phdir = handle;
  return rc;
}

APIRET DosFindNext(HDIR hDir, PVOID pfindbuf, ULONG cbBuf, PULONG pcFileNames) {
  zoriva::dos::DirectorySearch* search = SearchTable::Process().Find(hDir);
  if (!search) return ERROR_INVALID_HANDLE;
  if (!pfindbuf || !pcFileNames || *pcFileNames == 0) return ERROR_INVALID_PARAMETER;
  return search->Fill(pfindbuf, cbBuf, pcFileNames);
}

APIRET DosFindClose(HDIR hDir) { return SearchTable::Process().Close(hDir); }
