// How much memory a list box may fill: a share of what the process can really have, taking
// the machine's memory, the process's resource limits and its control group into account.
#pragma once

#include <cstddef>
#include <string_view>

namespace pm {

// The figures a budget is drawn from, in bytes; 0 stands for "unknown" or "no limit".
struct MemoryLimits {
  size_t physicalBytes = 0;  // Physical memory of the machine.
  size_t addressSpace = 0;   // The soft RLIMIT_AS of the process.
  size_t dataSegment = 0;    // The soft RLIMIT_DATA of the process.
  size_t cgroupMax = 0;      // The least memory.max of the process's control group (version 2) and its parents.
};

// Used when no figure at all is known.
inline constexpr size_t kFallbackBudget = size_t{256} << 20;

// The budget for the given figures: the smallest of a quarter of physical memory and half
// of each limit that is set; kFallbackBudget when none is known. Half of a limit leaves the
// rest of the process (and a list box's growth steps) room below it.
size_t BudgetForLimits(const MemoryLimits& limits);

// The control group path of the unified hierarchy in the text of /proc/self/cgroup (the
// line "0::/path"); empty when there is none.
std::string_view CgroupV2Path(std::string_view procSelfCgroup);

// The byte count in the text of a memory.max file; 0 for "max", an empty or a damaged text.
size_t ParseCgroupMemoryMax(std::string_view text);

// The figures of this process as the system reports them now.
MemoryLimits QueryMemoryLimits();

}  // namespace pm
