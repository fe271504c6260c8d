// The list box memory budget: the smallest share of physical memory, resource limits and the
// control group's limit, and the parsing of the control group files.
#include "platform/pm/controls/memory_budget.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "platform/pm/controls/list_box_items.h"

namespace pm {
namespace {

constexpr size_t GiB = size_t{1} << 30;
constexpr size_t MiB = size_t{1} << 20;

TEST(MemoryBudget, TakesTheSmallestShareOfEveryLimitThatIsSet) {
  struct Case {
    const char* what;
    MemoryLimits limits;
    size_t expected;
  };
  const Case cases[] = {
      {"physical memory only", {16 * GiB, 0, 0, 0}, 4 * GiB},
      {"address space below a quarter", {16 * GiB, 3 * GiB, 0, 0}, 1536 * MiB},
      {"address space above a quarter", {16 * GiB, 64 * GiB, 0, 0}, 4 * GiB},
      {"data limit", {16 * GiB, 0, 1 * GiB, 0}, 512 * MiB},
      {"control group", {16 * GiB, 0, 0, 2 * GiB}, 1 * GiB},
      {"all set, the data limit smallest", {16 * GiB, 6 * GiB, 1 * GiB, 4 * GiB}, 512 * MiB},
      {"all set, the control group smallest", {16 * GiB, 6 * GiB, 4 * GiB, 1 * GiB}, 512 * MiB},
      {"no physical figure, a limit", {0, 2 * GiB, 0, 0}, 1 * GiB},
      {"nothing known", {0, 0, 0, 0}, kFallbackBudget},
      {"a tiny limit is still half", {16 * GiB, 0, 0, 1000}, 500},
  };
  for (const Case& c : cases) EXPECT_EQ(BudgetForLimits(c.limits), c.expected) << c.what;
}

TEST(MemoryBudget, FindsTheUnifiedHierarchyPath) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"0::/user.slice/user-1000.slice/session-2.scope\n", "/user.slice/user-1000.slice/session-2.scope"},
      {"0::/\n", "/"},
      // Version 1 lines come first on a mixed system; only the unified one counts.
      {"12:memory:/docker/abc\n4:cpu:/\n0::/docker/abc\n", "/docker/abc"},
      {"12:memory:/docker/abc\n1:name=systemd:/\n", ""},
      {"0::/no-newline", "/no-newline"},
      {"", ""},
      {"0::\n", ""},
      {"garbage", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CgroupV2Path(c.text), c.expected) << c.text;
}

TEST(MemoryBudget, ParsesMemoryMax) {
  struct Case {
    std::string text;
    size_t expected;
  };
  const Case cases[] = {
      {"max\n", 0},           {"1073741824\n", GiB}, {"536870912", 512 * MiB}, {"", 0},
      {"12ab\n", 0},          {"-5\n", 0},           {"99999999999999999999999\n", 0},
      {"18446744073709551615", static_cast<size_t>(18446744073709551615ull)},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCgroupMemoryMax(c.text), c.expected) << c.text;
}

// The process's own limits count: a lowered data limit lowers a new list box's budget.
TEST(MemoryBudget, DefaultBudgetFollowsTheProcessDataLimit) {
  // The sanitizers' shadow memory counts against the data limit.
  if (std::getenv("ZORIVA_SANITIZED") != nullptr) GTEST_SKIP() << "the data limit cannot be lowered under the sanitizers";
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_DATA, &saved), 0);
  const rlim_t lowered = 8 * GiB;
  if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < lowered) GTEST_SKIP() << "hard data limit below 8 GiB";
  MemoryLimits expected = QueryMemoryLimits();
  expected.dataSegment = lowered;
  rlimit limit = saved;
  limit.rlim_cur = lowered;
  ASSERT_EQ(setrlimit(RLIMIT_DATA, &limit), 0);
  const size_t budget = ListBoxItems::DefaultBudget();
  ASSERT_EQ(setrlimit(RLIMIT_DATA, &saved), 0);
  EXPECT_EQ(budget, BudgetForLimits(expected));
  EXPECT_LE(budget, 4 * GiB);
}

}  // namespace
}  // namespace pm
