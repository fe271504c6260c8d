// The drive table: DOS drive letters over host folders, the current drive and the
// per-drive current directories that relative DOS names start from.
#include "platform/dos/drive_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace zoriva::dos {
namespace {

// The host's current directory as names below "/"; the root when it cannot be read.
std::vector<std::string> HostCurrentDirectory() {
  // Called with a null buffer, getcwd allocates the string itself, so its owner has to release it
  // with free.
  std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
  if (!cwd) return {};
  return SplitHostPath(cwd.get());
}

}  // namespace

DriveTable& DriveTable::Process() {
  static DriveTable table;
  return table;
}

DriveTable::DriveTable() { Reset(); }

void DriveTable::Reset() {
  for (auto& drive : drives_) drive.reset();
  // With the process in /home/ann, C: gets the root "/" and the current directory {home, ann}; a
  // later chdir of the host process is not followed.
  drives_[kDriveC] = Drive{"/", HostCurrentDirectory()};
  current_ = kDriveC;
}

bool DriveTable::Map(int index, const std::string& hostFolder) {
  if (index < 0 || index >= kDriveCount) return false;
  // realpath needs an existing folder and resolves links and trailing slashes. HostPathToDos
  // compares roots with canonical paths by prefix, so a root kept as typed could fail to match.
  std::unique_ptr<char, decltype(&std::free)> real(realpath(hostFolder.c_str(), nullptr), &std::free);
  if (!real) return false;
  struct stat st {};
  if (stat(real.get(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  drives_[index] = Drive{real.get(), {}};
  return true;
}

Drive* DriveTable::Find(int index) {
  if (index < 0 || index >= kDriveCount || !drives_[index]) return nullptr;
  return &*drives_[index];
}

const Drive* DriveTable::Find(int index) const {
  if (index < 0 || index >= kDriveCount || !drives_[index]) return nullptr;
  return &*drives_[index];
}

bool DriveTable::SetCurrentDrive(int index) {
  // Reset maps C: and Map only fills slots, so with this check the current drive is mapped at all
  // times.
  if (!Find(index)) return false;
  current_ = index;
  return true;
}

ULONG DriveTable::MappedMask() const {
  ULONG mask = 0;
  for (int i = 0; i < kDriveCount; ++i) {
    if (drives_[i]) mask |= 1u << i;
  }
  return mask;
}

std::string HostPathOf(const Drive& drive, const std::vector<std::string>& components) {
  std::string path = drive.hostRoot;
  for (const auto& name : components) {
    // The root "/" already ends in a separator: "/" and "home" give "/home", while "/srv/d" and
    // "a" give "/srv/d/a".
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
  }
  return path;
}

std::vector<std::string> SplitHostPath(const std::string& hostPath) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= hostPath.size()) {
    size_t end = hostPath.find('/', start);
    if (end == std::string::npos) end = hostPath.size();
    if (end > start) names.push_back(hostPath.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

bool MapDrive(char letter, const std::string& hostFolder) {
  // A character that is no letter falls outside 0..25 and is refused by Map: '1' gives -16, '['
  // gives 26.
  const int index = (letter >= 'a' && letter <= 'z') ? letter - 'a' : letter - 'A';
  return DriveTable::Process().Map(index, hostFolder);
}

void ResetDrives() { DriveTable::Process().Reset(); }

}  // namespace zoriva::dos
