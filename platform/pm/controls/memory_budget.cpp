// The list box memory budget from the machine's memory, the process's resource limits and
// its control group; the parsing is pure so that every combination can be tested.
#include "platform/pm/controls/memory_budget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace pm {
namespace {

// A soft resource limit in bytes; 0 when unlimited or unreadable.
size_t SoftLimit(int resource) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return limit.rlim_cur > std::numeric_limits<size_t>::max() ? 0 : static_cast<size_t>(limit.rlim_cur);
}

// At most the first 64 KiB of a small system file; empty when it cannot be read.
std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text;
  text.resize(64 * 1024);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

}  // namespace

size_t BudgetForLimits(const MemoryLimits& limits) {
  size_t budget = 0;
  auto consider = [&budget](size_t candidate) {
    if (candidate != 0) budget = budget == 0 ? candidate : std::min(budget, candidate);
  };
  consider(limits.physicalBytes / 4);
  consider(limits.addressSpace / 2);
  consider(limits.dataSegment / 2);
  consider(limits.cgroupMax / 2);
  return budget != 0 ? budget : kFallbackBudget;
}

std::string_view CgroupV2Path(std::string_view procSelfCgroup) {
  while (!procSelfCgroup.empty()) {
    const size_t end = std::min(procSelfCgroup.find('\n'), procSelfCgroup.size());
    const std::string_view line = procSelfCgroup.substr(0, end);
    procSelfCgroup.remove_prefix(std::min(end + 1, procSelfCgroup.size()));
    // Only the unified hierarchy has id 0 and no controller list; its path is absolute.
    if (line.substr(0, 3) == "0::" && line.size() > 3 && line[3] == '/') return line.substr(3);
  }
  return {};
}

size_t ParseCgroupMemoryMax(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  if (text.empty() || text.size() > 20) return 0;
  unsigned long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;  // "max" and anything damaged: no limit known.
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (value > (std::numeric_limits<unsigned long long>::max() - digit) / 10) return 0;
    value = value * 10 + digit;
  }
  return value > std::numeric_limits<size_t>::max() ? 0 : static_cast<size_t>(value);
}

MemoryLimits QueryMemoryLimits() {
  MemoryLimits limits;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) limits.physicalBytes = static_cast<size_t>(pages) * static_cast<size_t>(pageSize);
  limits.addressSpace = SoftLimit(RLIMIT_AS);
  limits.dataSegment = SoftLimit(RLIMIT_DATA);
  const std::string cgroups = ReadSmallFile("/proc/self/cgroup");
  const std::string_view path = CgroupV2Path(cgroups);
  // A path with ".." in it is not one the kernel writes; it is not followed. A limit set
  // on a parent group binds its children too, so the whole way up counts.
  if (path.empty() || path.find("..") != std::string_view::npos) return limits;
  std::string dir = "/sys/fs/cgroup" + std::string(path);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  for (;;) {
    const size_t max = ParseCgroupMemoryMax(ReadSmallFile(dir + "/memory.max"));
    if (max != 0) limits.cgroupMax = limits.cgroupMax == 0 ? max : std::min(limits.cgroupMax, max);
    if (dir == "/sys/fs/cgroup") break;
    dir.resize(dir.rfind('/'));
  }
  return limits;
}

}  // namespace pm
