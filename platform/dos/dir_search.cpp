// Directory searches: the names of a directory matched against a DOS pattern once at
// the start, then described (dates, sizes, attributes) as the caller asks for them.
#include "platform/dos/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/dos/dos_names.h"
#include "platform/dos/file_status.h"

namespace zoriva::dos {
namespace {

// A search takes a snapshot of the matching host names when it is constructed, and Fill then walks
// that list with next_. Describe looks each file up again at that moment, so sizes and attributes
// are as fresh as the call while the set of names stays fixed. SearchTable keeps searches alive
// between calls under their handles. The constructor reports failure only through error, which has
// to be checked before an empty result is taken to mean that nothing matched.
constexpr ULONG kMayHaveFiltered = FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY;
constexpr size_t kNameOffset = offsetof(FILEFINDBUF3, achName);

// Without the clamp a file of exactly 4 GiB would wrap to a size of 0.
ULONG Saturate(uint64_t value) { return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<ULONG>(value); }

// The bits of a user.DOSATTRIB value at path, if it holds a valid one.
std::optional<ULONG> DosAttribAt(const std::string& path) {
  char value[64];
  const ssize_t got = lgetxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
  // A missing attribute and a value longer than 64 bytes both end here, and Describe falls back to
  // default attributes.
  if (got <= 0) return std::nullopt;
  return ParseDosAttrib(std::string_view(value, static_cast<size_t>(got)));
}

}  // namespace

// Adding 3 and clearing the low two bits rounds up: with achName at offset 29, a 5-character name
// needs 29 + 5 + 1 = 35 bytes and takes 36.
ULONG PackedFindRecordSize(size_t cchName) { return static_cast<ULONG>((kNameOffset + cchName + 1 + 3) & ~size_t{3}); }

DirectorySearch::DirectorySearch(const std::string& hostDir, bool atRoot, const std::string& pattern,
                                 ULONG flAttribute, int& error)
    : hostDir_(hostDir.back() == '/' ? hostDir : hostDir + "/"), flAttribute_(flAttribute) {
  error = 0;
  struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
  };
  std::unique_ptr<DIR, DirCloser> dir(opendir(hostDir_.c_str()));
  if (!dir) {
    error = errno;
    return;
  }
  std::vector<std::string> dots;
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") {
      if (!atRoot && MatchesDosPattern(pattern, name)) dots.push_back(name);
      continue;
    }
    // Matching uses the DOS form, but the host name is kept because Describe needs it to reach the
    // file.
    if (MatchesDosPattern(pattern, HostNameToDos(name))) names_.push_back(name);
  }
  std::sort(names_.begin(), names_.end());
  std::sort(dots.begin(), dots.end());
  // Sorted separately, since a name such as "-x" would otherwise come before ".".
  names_.insert(names_.begin(), dots.begin(), dots.end());
}

bool DirectorySearch::Describe(const std::string& hostName, FILEFINDBUF3& record) const {
  const std::string path = hostDir_ + hostName;
  struct statx sx {};
  // A link is described by what it leads to; a dangling one by itself.
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0 &&
      statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
    return false;
  }
  ULONG attributes;
  const bool isDirectory = S_ISDIR(sx.stx_mode);
  if (const auto stored = DosAttribAt(path)) {
    attributes = *stored;
  } else {
    attributes = DefaultAttributes(sx.stx_mode, hostName == "." || hostName == ".." ? "" : hostName);
    if (isDirectory) attributes &= ~FILE_ARCHIVED;
  }
  // Set even when the stored value lacks it, so the filter below sees the real type.
  if (isDirectory) attributes |= FILE_DIRECTORY;
  // Pipes, sockets and devices are no files to read: system files to the search.
  if (!isDirectory && !S_ISREG(sx.stx_mode) && !S_ISLNK(sx.stx_mode)) attributes |= FILE_SYSTEM;

  // With flAttribute 0x1010 both masks are 0x10: a directory passes, while a plain file with 0x20
  // fails the must-have test.
  const ULONG mayHave = flAttribute_ & 0xFF;
  const ULONG mustHave = (flAttribute_ >> 8) & 0xFF;
  if ((attributes & kMayHaveFiltered & ~mayHave) != 0) return false;
  if ((attributes & mustHave) != mustHave) return false;

  record = FILEFINDBUF3{};
  SecondsToFDateTime(CreationSeconds(sx), record.fdateCreation, record.ftimeCreation);
  SecondsToFDateTime(sx.stx_atime.tv_sec, record.fdateLastAccess, record.ftimeLastAccess);
  SecondsToFDateTime(sx.stx_mtime.tv_sec, record.fdateLastWrite, record.ftimeLastWrite);
  record.cbFile = isDirectory ? 0 : Saturate(sx.stx_size);
  // statx counts blocks in units of 512 bytes, whatever the file system's block size.
  record.cbFileAlloc = isDirectory ? 0 : Saturate(sx.stx_blocks * 512);
  record.attrFile = attributes;
  const std::string dosName = hostName == "." || hostName == ".." ? hostName : HostNameToDos(hostName);
  // Longer names are cut to 255 characters, which leaves room for the terminator and fits the
  // one-byte cchName.
  const size_t cch = std::min(dosName.size(), size_t{CCHMAXPATHCOMP - 1});
  record.cchName = static_cast<UCHAR>(std::min<size_t>(cch, 255));
  std::memcpy(record.achName, dosName.data(), record.cchName);
  record.achName[record.cchName] = '\0';
  return true;
}

APIRET DirectorySearch::Fill(PVOID buffer, ULONG cbBuf, PULONG pcFileNames) {
  const ULONG wanted = *pcFileNames;
  auto* out = static_cast<unsigned char*>(buffer);
  ULONG used = 0;
  ULONG count = 0;
  size_t lastOffset = 0;
  while (count < wanted && next_ < names_.size()) {
    FILEFINDBUF3 record;
    if (!Describe(names_[next_], record)) {
      ++next_;
      continue;
    }
    const ULONG size = PackedFindRecordSize(record.cchName);
    // The last record in the buffer needs only its name and terminator.
    const size_t needed = kNameOffset + record.cchName + 1;
    // Stopping before next_ advances keeps this entry for the next call.
    if (used + needed > cbBuf) break;
    if (count > 0) {
      const ULONG offset = used - static_cast<ULONG>(lastOffset);
      // The previous record is linked only once a successor is known to fit, so the last one keeps
      // 0.
      std::memcpy(out + lastOffset + offsetof(FILEFINDBUF3, oNextEntryOffset), &offset, sizeof offset);
    }
    record.oNextEntryOffset = 0;
    // Copying only the needed bytes, not the whole struct, keeps the write within cbBuf.
    std::memcpy(out + used, &record, needed);
    lastOffset = used;
    used += size;
    ++count;
    ++next_;
  }
  *pcFileNames = count;
  if (count > 0) return NO_ERROR;
  return next_ < names_.size() ? ERROR_BUFFER_OVERFLOW : ERROR_NO_MORE_FILES;
}

SearchTable& SearchTable::Process() {
  static SearchTable table;
  return table;
}

APIRET SearchTable::Open(PHDIR phdir, DirectorySearch search) {
  HDIR handle = *phdir;
  if (handle == HDIR_CREATE) {
    // Only new handles are counted against the limit; on failure *phdir stays untouched.
    if (searches_.size() >= kMaxSearches) return ERROR_NO_MORE_SEARCH_HANDLES;
    handle = nextHandle_++;
  } else if (handle != HDIR_SYSTEM && searches_.find(handle) == searches_.end()) {
    return ERROR_INVALID_HANDLE;
  }
  // Also restarts an open search, as the new one brings its own next_ of 0.
  searches_.insert_or_assign(handle, std::move(search));
  *phdir = handle;
  return NO_ERROR;
}

// The pointer stays owned by the table and is valid until that handle is closed; null means an
// unknown handle.
DirectorySearch* SearchTable::Find(HDIR hdir) {
  const auto found = searches_.find(hdir);
  return found == searches_.end() ? nullptr : &found->second;
}

APIRET SearchTable::Close(HDIR hdir) { return searches_.erase(hdir) > 0 ? NO_ERROR : ERROR_INVALID_HANDLE; }

}  // namespace zoriva::dos
