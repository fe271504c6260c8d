// File information from the host's real data: statx birth and change times, the
// user.DOSATTRIB attribute or mode-derived bits, and the user extended-attribute list.
#include "platform/dos/file_status.h"

#include <fcntl.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/host_file.h"
#include "platform/dos/host_file_info.h"

namespace zoriva::dos {
namespace {

// FDATE stores the year as a seven-bit offset from 1980, so the largest offset, 127, is the year
// 2107.
constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;
constexpr ULONG kReportedAttributes = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
constexpr std::string_view kUserPrefix = "user.";
constexpr std::string_view kDosAttribName = "user.DOSATTRIB";

// Expects a year already within kFirstYear..kLastYear; ToFDateTime clamps before calling, because
// an earlier year would wrap in the unsigned field.
void SetDateTime(FDATE& date, FTIME& time, int year, int month, int day, int hours, int minutes, int seconds) {
  date.year = static_cast<USHORT>(year - kFirstYear);
  date.month = static_cast<USHORT>(month);
  date.day = static_cast<USHORT>(day);
  time.hours = static_cast<USHORT>(hours);
  time.minutes = static_cast<USHORT>(minutes);
  // A leap second (60) still fits the two-second field as 58.
  time.twosecs = static_cast<USHORT>(seconds >= 60 ? 29 : seconds / 2);
}

// The value of the named attribute, or nothing when it cannot be read.
std::optional<std::string> ReadAttribute(int fd, const char* name, const XattrSource& xattrs) {
  // The size is asked first and the value read second, and another process may change the
  // attribute in between; the retries are bounded so that a constantly growing value cannot hold
  // the caller.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const ssize_t size = xattrs.get(fd, name, nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<size_t>(size), '\0');
    const ssize_t got = xattrs.get(fd, name, value.data(), value.size());
    if (got >= 0) {
      // The value may have shrunk since its size was asked; without the cut it would end in
      // padding zeros.
      value.resize(static_cast<size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;  // ERANGE: it grew meanwhile; ask again.
  }
  return std::nullopt;
}

// The names of every extended attribute of fd; empty where the file system has none.
// Nothing when the host cannot give the whole list.
std::optional<std::vector<std::string>> ListAttributeNames(int fd, const XattrSource& xattrs) {
  using Names = std::vector<std::string>;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const ssize_t size = xattrs.list(fd, nullptr, 0);
    if (size < 0) {
      // Only a list too big to return counts as incomplete; other failures, such as a file system
      // without attributes, read as an empty list.
      if (errno == E2BIG) return std::nullopt;
      return Names{};
    }
    if (size == 0) return std::vector<std::string>{};
    std::string buffer(static_cast<size_t>(size), '\0');
    const ssize_t got = xattrs.list(fd, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == ERANGE) continue;
      if (errno == E2BIG) return std::nullopt;
      return std::vector<std::string>{};
    }
    std::vector<std::string> names;
    // The host packs the names one after another, each ended by a zero byte: "user.a", zero,
    // "user.b", zero is 14 bytes, and start moves 0, 7, 14.
    for (size_t start = 0; start < static_cast<size_t>(got);) {
      const size_t end = buffer.find('\0', start);
      const size_t stop = end == std::string::npos ? static_cast<size_t>(got) : end;
      if (stop > start) names.push_back(buffer.substr(start, stop - start));
      start = stop + 1;
    }
    return names;
  }
  return std::vector<std::string>{};
}

ssize_t HostList(int fd, char* names, size_t size) { return flistxattr(fd, names, size); }
ssize_t HostGet(int fd, const char* name, void* value, size_t size) { return fgetxattr(fd, name, value, size); }

// The least list size of a file whose names alone pass the host's 64 KiB listing limit.
constexpr ULONG kUnlistableEaSize = 4 + 0x10000;

std::string BaseName(const std::string& hostPath) {
  const size_t slash = hostPath.find_last_of('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

}  // namespace

void ToFDateTime(const std::tm& local, FDATE& date, FTIME& time) {
  const int year = local.tm_year + 1900;
  // Dates outside the range go to its nearest end: 1975 becomes 1 January 1980 00:00:00, and 2110
  // becomes 31 December 2107 23:59:58, the last time the two-second field can hold.
  if (year < kFirstYear) {
    SetDateTime(date, time, kFirstYear, 1, 1, 0, 0, 0);
  } else if (year > kLastYear) {
    SetDateTime(date, time, kLastYear, 12, 31, 23, 59, 58);
  } else {
    SetDateTime(date, time, year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  }
}

void SecondsToFDateTime(int64_t seconds, FDATE& date, FTIME& time) {
  const auto when = static_cast<time_t>(seconds);
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) {
    // Beyond what the C library can break down: far outside the range either way.
    local = std::tm{};
    // Only the year matters here: 1979 or 2108 lies just outside the range, so ToFDateTime clamps
    // to the matching end and never looks at the zeroed month and day.
    local.tm_year = seconds < 0 ? kFirstYear - 1 - 1900 : kLastYear + 1 - 1900;
  }
  ToFDateTime(local, date, time);
}

int64_t CreationSeconds(const struct statx& sx) {
  // A birth time of exactly zero is treated as not recorded even if the mask bit is set; the
  // modification time then stands in, so creation is not shown as 1970 clamped to 1980.
  const bool hasBirth = (sx.stx_mask & STATX_BTIME) != 0 && (sx.stx_btime.tv_sec != 0 || sx.stx_btime.tv_nsec != 0);
  return hasBirth ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
}

std::optional<ULONG> ParseDosAttrib(std::string_view value) {
  // The shortest accepted value is the prefix and one digit, such as "0x1".
  if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return std::nullopt;
  ULONG bits = 0;
  size_t digits = 0;
  for (size_t i = 2; i < value.size(); ++i) {
    const char c = value[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      // Parsing ends at the first character that is no hexadecimal digit, so a trailing zero byte
      // or further text after the number does no harm.
      break;
    }
    // Eight digits fill the 32 bits; a ninth would shift the top ones out. Leading zeros count as
    // digits too.
    if (++digits > 8) return std::nullopt;
    bits = (bits << 4) | static_cast<ULONG>(digit);
  }
  if (digits == 0) return std::nullopt;
  // "0x31" yields 0x21: the directory bit 0x10 is not among the reported ones and is dropped.
  return bits & kReportedAttributes;
}

ULONG DefaultAttributes(mode_t mode, std::string_view fileName) {
  // Used when no DOS attribute value was parsed: ".profile" with mode 0444 comes out as archived,
  // read-only and hidden.
  ULONG bits = FILE_ARCHIVED;
  if ((mode & S_IWUSR) == 0) bits |= FILE_READONLY;
  if (!fileName.empty() && fileName.front() == '.') bits |= FILE_HIDDEN;
  return bits;
}

ULONG EaListSize(const std::vector<UserAttribute>& attributes) {
  // Four bytes for the list's own length, then per attribute four fixed bytes, the name with its
  // terminator and the value. One attribute "author" with a 3-byte value gives 4 + 4 + 6 + 1 + 3 =
  // 18; no attributes give 4. The sum is 64-bit so that it can saturate instead of wrapping.
  uint64_t total = 4;
  for (const auto& attribute : attributes) total += 4 + attribute.name.size() + 1 + attribute.valueSize;
  return total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<ULONG>(total);
}

XattrSource HostXattrs() { return {HostList, HostGet}; }

EaSummary ReadEaSummary(int fd, const XattrSource& xattrs) {
  EaSummary summary;
  // data() serves as a C string here only because kDosAttribName views a whole literal with its
  // terminator. A value that does not parse leaves dosAttrib empty, as a missing one does.
  if (const auto value = ReadAttribute(fd, kDosAttribName.data(), xattrs)) summary.dosAttrib = ParseDosAttrib(*value);
  const auto names = ListAttributeNames(fd, xattrs);
  if (!names) {
    summary.listComplete = false;
    summary.cbList = kUnlistableEaSize;
    return summary;
  }
  std::vector<UserAttribute> userAttributes;
  for (const auto& name : *names) {
    // Names outside the user namespace are not counted, nor is the DOS attribute value, which is
    // reported through attrFile instead.
    if (name.compare(0, kUserPrefix.size(), kUserPrefix) != 0 || name == kDosAttribName) continue;
    const auto value = ReadAttribute(fd, name.c_str(), xattrs);
    // An attribute removed since the listing, or unreadable, is left out of the size rather than
    // failing the query.
    if (!value) continue;
    userAttributes.push_back({name.substr(kUserPrefix.size()), value->size()});
  }
  summary.cbList = EaListSize(userAttributes);
  return summary;
}

APIRET QueryFdStatus(int fd, const std::string& hostName, FILESTATUS4L& info, const XattrSource& xattrs) {
  struct statx sx {};
  const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
  // The empty path with AT_EMPTY_PATH queries the open descriptor itself, so a rename or
  // replacement of the path meanwhile cannot mix two files' data.
  if (statx(fd, "", AT_EMPTY_PATH, mask, &sx) != 0) return ErrnoToApiret(errno);

  FILESTATUS4L result{};
  SecondsToFDateTime(CreationSeconds(sx), result.fdateCreation, result.ftimeCreation);
  SecondsToFDateTime(sx.stx_mtime.tv_sec, result.fdateLastWrite, result.ftimeLastWrite);
  SecondsToFDateTime(sx.stx_atime.tv_sec, result.fdateLastAccess, result.ftimeLastAccess);
  result.cbFile = static_cast<LONGLONG>(sx.stx_size);
  // stx_blocks counts 512-byte units whatever the file system's block size: 8 blocks are 4096
  // bytes.
  result.cbFileAlloc = static_cast<LONGLONG>(sx.stx_blocks * 512);

  const EaSummary eas = ReadEaSummary(fd, xattrs);
  // The test is for presence, not for a nonzero value: a stored "0x0" means no attributes and
  // still overrides the defaults.
  result.attrFile = eas.dosAttrib ? *eas.dosAttrib : DefaultAttributes(sx.stx_mode, BaseName(hostName));
  result.cbList = eas.cbList;
  // The caller's structure is written only here, so a failed query leaves it untouched.
  info = result;
  return NO_ERROR;
}

FILESTATUS4 ToLevel2(const FILESTATUS4L& info) {
  // The level 2 sizes are 32-bit, so a 5 GiB file reports 0xFFFFFFFF instead of its size modulo 4
  // GiB.
  auto clamp = [](LONGLONG size) {
    return size < 0 ? 0u : size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<ULONG>(size);
  };
  FILESTATUS4 out{};
  out.fdateCreation = info.fdateCreation;
  out.ftimeCreation = info.ftimeCreation;
  out.fdateLastAccess = info.fdateLastAccess;
  out.ftimeLastAccess = info.ftimeLastAccess;
  out.fdateLastWrite = info.fdateLastWrite;
  out.ftimeLastWrite = info.ftimeLastWrite;
  out.cbFile = clamp(info.cbFile);
  out.cbFileAlloc = clamp(info.cbFileAlloc);
  out.attrFile = info.attrFile;
  out.cbList = info.cbList;
  return out;
}

}  // namespace zoriva::dos

APIRET QueryHostFileStatus(const char* hostPath, FILESTATUS4L* pInfo) {
  if (!hostPath || !pInfo) return ERROR_INVALID_PARAMETER;
  if (!*hostPath) return ERROR_FILE_NOT_FOUND;
  int error = 0;
  const zoriva::dos::UniqueFd fd = zoriva::dos::OpenRegularForReading(hostPath, error);
  if (!fd.Valid()) return zoriva::dos::ErrnoToApiret(error);
  // The path is passed along only for the leading full stop of its last name; the data comes from
  // the descriptor.
  return zoriva::dos::QueryFdStatus(fd.Get(), hostPath, *pInfo);
}
