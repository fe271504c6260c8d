// Resolution of DOS paths over the drive table, component by component with exact then
// case-insensitive lookup, and the reverse mapping from host paths to DOS form.
#include "platform/dos/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/dos/dos_api.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/drive_table.h"

namespace zoriva::dos {
namespace {

bool IsDirectory(const std::string& hostPath) {
  struct stat st {};
  return stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& hostPath) {
  struct stat st {};
  return lstat(hostPath.c_str(), &st) == 0;
}

// Finds the host name in directory hostDir that the DOS name dosName stands for.
std::optional<std::string> LookUp(const std::string& hostDir, const std::string& dosName) {
  const std::string literal = DosNameToHost(dosName);
  const std::string prefix = hostDir.back() == '/' ? hostDir : hostDir + "/";
  if (Exists(prefix + literal)) return literal;
  struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
  };
  std::unique_ptr<DIR, DirCloser> dir(opendir(hostDir.c_str()));
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  bool aliasShared = false;
  int aliasMatches = 0;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!DosNamesEqualIgnoringCase(HostNameToDos(name), dosName)) continue;
    if (!IsDosExpressible(name)) ++aliasMatches;
    if (best) aliasShared = aliasShared || aliasMatches > 0;
    if (!best || name < *best) best = name;
  }
  // An alias that stands for two names cannot say which one is meant: opening either
  // could be the wrong file, so the name is not found. Names that differ only in case
  // keep the first in byte order.
  if (aliasShared) return std::nullopt;
  return best;
}

// Splits the part of a DOS path after the drive into its names, empty ones dropped.
std::vector<std::string> SplitDosPath(const char* text) {
  std::vector<std::string> names;
  std::string current;
  for (const char* p = text; *p; ++p) {
    if (IsPathSeparator(*p)) {
      if (!current.empty()) names.push_back(std::move(current));
      current.clear();
    } else {
      current += *p;
    }
  }
  if (!current.empty()) names.push_back(std::move(current));
  return names;
}

// Removes "." and ".." lexically from an absolute host path.
std::string NormalizeLexically(const std::string& absolute) {
  std::vector<std::string> kept;
  for (auto& name : SplitHostPath(absolute)) {
    if (name == ".") continue;
    if (name == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(std::move(name));
  }
  std::string path;
  for (const auto& name : kept) path += "/" + name;
  return path.empty() ? "/" : path;
}

std::optional<std::string> RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

// The canonical absolute form of a host path whose last name need not exist. The last
// name itself is kept (a link stays the link the user named).
std::string CanonicalHostPath(const std::string& hostPath) {
  std::string absolute = hostPath;
  if (absolute.front() != '/') {
    std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
    absolute = std::string(cwd ? cwd.get() : "/") + "/" + hostPath;
  }
  auto names = SplitHostPath(absolute);
  if (names.empty()) return "/";
  const std::string last = names.back();
  if (last == "." || last == "..") {
    if (auto real = RealPath(absolute)) return *real;
    return NormalizeLexically(absolute);
  }
  std::string parent;
  for (size_t i = 0; i + 1 < names.size(); ++i) parent += "/" + names[i];
  if (auto real = RealPath(parent.empty() ? "/" : parent)) return (*real == "/" ? "" : *real) + "/" + last;
  return NormalizeLexically(absolute);
}

// True when root contains path (component-wise prefix).
bool RootContains(const std::string& root, const std::string& path) {
  if (root == "/") return true;
  return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

}  // namespace

APIRET ResolveDosComponents(const char* dosPath, ResolvedPath& resolved) {
  if (!dosPath) return ERROR_INVALID_PARAMETER;
  const size_t length = std::strlen(dosPath);
  if (length == 0) return ERROR_PATH_NOT_FOUND;
  if (length >= CCHMAXPATH) return ERROR_FILENAME_EXCED_RANGE;

  DriveTable& table = DriveTable::Process();
  int driveIndex = table.CurrentDrive();
  const char* rest = dosPath;
  if (length >= 2 && dosPath[1] == ':') {
    const char letter = dosPath[0];
    if (letter >= 'A' && letter <= 'Z') {
      driveIndex = letter - 'A';
    } else if (letter >= 'a' && letter <= 'z') {
      driveIndex = letter - 'a';
    } else {
      return ERROR_INVALID_DRIVE;
    }
    rest = dosPath + 2;
  }
  const Drive* drive = table.Find(driveIndex);
  if (!drive) return ERROR_INVALID_DRIVE;

  ResolvedPath result;
  result.drive = driveIndex;
  if (!IsPathSeparator(*rest)) result.components = drive->currentDir;
  const auto names = SplitDosPath(rest);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const bool isLast = i + 1 == names.size();
    if (name == ".") continue;
    if (name == "..") {
      if (!result.components.empty()) result.components.pop_back();
      continue;
    }
    const std::string dir = HostPathOf(*drive, result.components);
    const auto found = LookUp(dir, name);
    if (!found) {
      if (!isLast) return ERROR_PATH_NOT_FOUND;
      result.components.push_back(DosNameToHost(name));
      result.lastExists = false;
      break;
    }
    result.components.push_back(*found);
    if (!isLast && !IsDirectory(HostPathOf(*drive, result.components))) return ERROR_PATH_NOT_FOUND;
  }
  resolved = std::move(result);
  return NO_ERROR;
}

APIRET ResolveDosPath(const char* dosPath, std::string& hostPath) {
  ResolvedPath resolved;
  if (const APIRET rc = ResolveDosComponents(dosPath, resolved); rc != NO_ERROR) return rc;
  hostPath = HostPathOf(*DriveTable::Process().Find(resolved.drive), resolved.components);
  return NO_ERROR;
}

std::string DosFormOfComponents(const std::vector<std::string>& components) {
  std::string text;
  for (const auto& name : components) {
    if (!text.empty()) text += '\\';
    text += HostNameToDos(name);
  }
  return text;
}

APIRET HostPathToDos(const char* hostPath, std::string& dosPath) {
  if (!hostPath) return ERROR_INVALID_PARAMETER;
  if (!*hostPath) return ERROR_PATH_NOT_FOUND;
  const std::string canonical = CanonicalHostPath(hostPath);

  const DriveTable& table = DriveTable::Process();
  int best = -1;
  for (int i = 0; i < kDriveCount; ++i) {
    const Drive* drive = table.Find(i);
    if (!drive || !RootContains(drive->hostRoot, canonical)) continue;
    if (best < 0 || drive->hostRoot.size() > table.Find(best)->hostRoot.size()) best = i;
  }
  if (best < 0) return ERROR_PATH_NOT_FOUND;
  const std::string& root = table.Find(best)->hostRoot;
  const std::string below = root == "/" ? canonical : canonical.substr(root.size());

  std::string text;
  text += static_cast<char>('A' + best);
  text += ":\\";
  text += DosFormOfComponents(SplitHostPath(below));
  if (text.size() >= CCHMAXPATH) return ERROR_FILENAME_EXCED_RANGE;
  dosPath = std::move(text);
  return NO_ERROR;
}

}  // namespace zoriva::dos
