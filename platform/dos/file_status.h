// The file information record from a host file: dates in the DOS range, attribute
// bits, the extended-attribute list size, and the two record levels.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_api.h"

namespace zoriva::dos {

// A broken-down local time in FDATE/FTIME form. Years before 1980 give
// 1980-01-01 00:00:00 and years after 2107 give 2107-12-31 23:59:58, the ends of
// the range the record can hold.
void ToFDateTime(const std::tm& local, FDATE& date, FTIME& time);

// Seconds since the epoch, in local time, as FDATE/FTIME with the same clamping.
void SecondsToFDateTime(int64_t seconds, FDATE& date, FTIME& time);

// The seconds of the creation time: the birth time where the file system keeps one
// (STATX_BTIME in the mask and a nonzero value), else the modification time.
int64_t CreationSeconds(const struct statx& sx);

// The attribute bits in a user.DOSATTRIB value ("0x21", maybe followed by more
// bytes), limited to read-only, hidden, system and archive; nothing when the value
// does not start with "0x" and one to eight hexadecimal digits.
std::optional<ULONG> ParseDosAttrib(std::string_view value);

// The attribute bits of a regular file without a DOSATTRIB value: read-only when the
// owner may not write, hidden when the name starts with a full stop, archive always.
ULONG DefaultAttributes(mode_t mode, std::string_view fileName);

// One user extended attribute: its name without the "user." prefix and its value size.
struct UserAttribute {
  std::string name;
  size_t valueSize;
};

// The size of the classic attribute list: 4 for the total, then per attribute 4
// (flags, name length, value length), the name, its zero and the value. Saturates at
// 0xFFFFFFFF.
ULONG EaListSize(const std::vector<UserAttribute>& attributes);

// Where extended attributes come from: the host's calls, or a stand-in in tests.
struct XattrSource {
  ssize_t (*list)(int fd, char* names, size_t size);                   // As flistxattr.
  ssize_t (*get)(int fd, const char* name, void* value, size_t size);  // As fgetxattr.
};
XattrSource HostXattrs();

// The extended-attribute facts of a file.
struct EaSummary {
  std::optional<ULONG> dosAttrib;  // Bits from user.DOSATTRIB, when present and valid.
  ULONG cbList = 4;                // The classic attribute list size (EaListSize).
  bool listComplete = true;        // False when the host could not list every name.
};

// Reads user.DOSATTRIB by name (so it is never lost with the list) and sizes the list
// of the other user attributes. The host refuses to list names that take more than
// 64 KiB (E2BIG); the list size is then reported as at least that much, 0x10004.
EaSummary ReadEaSummary(int fd, const XattrSource& xattrs);

// Fills info for the open regular file fd whose host name is hostName.
APIRET QueryFdStatus(int fd, const std::string& hostName, FILESTATUS4L& info,
                     const XattrSource& xattrs = HostXattrs());

// The level 2 record from the level 12 one: sizes above 32 bits read 0xFFFFFFFF.
FILESTATUS4 ToLevel2(const FILESTATUS4L& info);

}  // namespace zoriva::dos
