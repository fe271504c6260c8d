// The list box item store without a window: order, texts across chunk borders,
// selection bits, memory budget refusal and release.
#include "platform/pm/controls/list_box_items.h"
#include "platform/pm/controls/word_array.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <cstdio>
#include <string>
#include <vector>

namespace pm {
namespace {

std::string Line(size_t i) { return "line " + std::to_string(i) + std::string(i % 90, 'x'); }

TEST(ListBoxItems, AppendKeepsEveryTextAcrossChunks) {
  ListBoxItems items;
  // Enough bytes to need several chunks of growing size.
  const size_t n = 40000;
  for (size_t i = 0; i < n; ++i) ASSERT_EQ(items.Append(Line(i)), i);
  ASSERT_EQ(items.Count(), n);
  for (size_t i = 0; i < n; ++i) ASSERT_EQ(items.Text(i), Line(i)) << i;
  EXPECT_GE(items.BytesAllocated(), items.LiveTextBytes());
}

TEST(ListBoxItems, OverheadPerItemStaysSmall) {
  ListBoxItems items;
  const std::string text(74, 'a');
  const size_t n = 200000;
  for (size_t i = 0; i < n; ++i) ASSERT_NE(items.Append(text), ListBoxItems::npos);
  const double overhead = static_cast<double>(items.BytesCommitted() - items.LiveTextBytes()) / n;
  EXPECT_LE(overhead, 16.0);
}

TEST(ListBoxItems, InsertEraseAndSetTextKeepOrder) {
  ListBoxItems items;
  for (const char* t : {"a", "c", "e"}) items.Append(t);
  EXPECT_EQ(items.Insert(1, "b"), 1u);
  EXPECT_EQ(items.Insert(0, "start"), 0u);
  EXPECT_EQ(items.Insert(99, "end"), 5u);
  ASSERT_TRUE(items.Erase(4));  // "e"
  EXPECT_FALSE(items.Erase(10));
  ASSERT_TRUE(items.SetText(2, "B"));
  EXPECT_FALSE(items.SetText(10, "x"));
  std::vector<std::string> got;
  for (size_t i = 0; i < items.Count(); ++i) got.emplace_back(items.Text(i));
  EXPECT_EQ(got, (std::vector<std::string>{"start", "a", "B", "c", "end"}));
  EXPECT_EQ(items.LiveTextBytes(), 5u + 1 + 1 + 1 + 3);
}

TEST(ListBoxItems, SelectionBitsTravelWithItems) {
  ListBoxItems items;
  for (int i = 0; i < 6; ++i) items.Append(std::to_string(i), i % 2 == 1);
  EXPECT_EQ(items.NextSelected(0), 1u);
  EXPECT_EQ(items.NextSelected(2), 3u);
  items.SetSelected(3, false);
  EXPECT_EQ(items.NextSelected(2), 5u);
  items.Insert(0, "new");
  EXPECT_TRUE(items.IsSelected(2));   // "1" moved from index 1 to 2.
  EXPECT_FALSE(items.IsSelected(0));
  items.SetText(2, "one");            // Replacing the text keeps the flag.
  EXPECT_TRUE(items.IsSelected(2));
  EXPECT_EQ(items.NextSelected(7), ListBoxItems::npos);
}

TEST(ListBoxItems, EmptyAndOverlongTexts) {
  ListBoxItems items;
  EXPECT_EQ(items.Append(""), 0u);
  EXPECT_EQ(items.Text(0), "");
  const std::string huge(5000, 'h');
  EXPECT_EQ(items.Append(huge), 1u);
  EXPECT_EQ(items.Text(1).size(), ListBoxItems::kMaxTextLength);
  const std::string max512(512, '\xE1');
  EXPECT_EQ(items.Append(max512), 2u);
  EXPECT_EQ(items.Text(2), max512);
  EXPECT_EQ(items.MaxTextLength(), ListBoxItems::kMaxTextLength);
}

TEST(ListBoxItems, BudgetRefusesWithoutDamage) {
  ListBoxItems items(64 << 10);
  const std::string text(74, 'z');
  size_t accepted = 0;
  while (items.Append(text) != ListBoxItems::npos) ++accepted;
  EXPECT_GT(accepted, 100u);
  EXPECT_EQ(items.Count(), accepted);
  EXPECT_LE(items.BytesAllocated(), items.Budget());
  // Refused again, and everything already there is intact.
  EXPECT_EQ(items.Append(text), ListBoxItems::npos);
  EXPECT_EQ(items.Insert(0, text), ListBoxItems::npos);
  EXPECT_EQ(items.Text(accepted - 1), text);
  // Clearing gives the memory back, so the list can fill again.
  items.Clear();
  EXPECT_EQ(items.BytesAllocated(), 0u);
  EXPECT_EQ(items.Append(text), 0u);
}

TEST(ListBoxItems, CompactionAfterManyDeletesKeepsContent) {
  ListBoxItems items;
  const size_t n = 300000;
  for (size_t i = 0; i < n; ++i) items.Append(Line(i), i % 3 == 0);
  const size_t before = items.BytesAllocated();
  // Delete from the end (cheap) until only a tenth is left.
  while (items.Count() > n / 10) items.Erase(items.Count() - 1);
  EXPECT_LT(items.BytesAllocated(), before);
  for (size_t i = 0; i < items.Count(); ++i) {
    ASSERT_EQ(items.Text(i), Line(i));
    ASSERT_EQ(items.IsSelected(i), i % 3 == 0);
  }
}

// An index of 700,000 words outgrows malloc's blocks and is then remapped several times;
// no word may be lost or moved on the way, and inserting and erasing in the middle of a
// remapped index shifts the words behind correctly.
TEST(ListBoxItems, LargeIndexGrowsWithoutLosingItems) {
  ListBoxItems items;
  const size_t n = 700000;
  for (size_t i = 0; i < n; ++i) ASSERT_EQ(items.Append(std::to_string(i), i % 3 == 0), i);
  ASSERT_EQ(items.Insert(n / 2, "middle", true), n / 2);
  ASSERT_TRUE(items.Erase(10));
  ASSERT_EQ(items.Count(), n);
  for (size_t k = 0; k < n; ++k) {
    // The original item at position k, before the erase at 10 and the insert at n / 2.
    const size_t i = k < 10 ? k : k < n / 2 - 1 ? k + 1 : k == n / 2 - 1 ? n : k;
    if (i == n) {
      ASSERT_EQ(items.Text(k), "middle");
      ASSERT_TRUE(items.IsSelected(k));
      continue;
    }
    ASSERT_EQ(items.Text(k), std::to_string(i)) << k;
    ASSERT_EQ(items.IsSelected(k), i % 3 == 0) << k;
  }
}

// Growth the system cannot give is refused, and the words already there stay.
TEST(WordArray, RefusedGrowthKeepsTheWords) {
  WordArray words;
  ASSERT_TRUE(words.Reserve(3));
  for (uint64_t w : {7u, 8u, 9u}) words.PushBack(w);
  for (size_t impossible : {SIZE_MAX / 8, SIZE_MAX / 8 + 1, SIZE_MAX}) EXPECT_FALSE(words.Reserve(impossible));
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words.capacity(), 3u);
  EXPECT_EQ(words[0] + words[1] + words[2], 24u);
}

// Resident anonymous memory of this process, in bytes (0 when it cannot be read).
size_t ResidentAnonBytes() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return 0;
  char line[256];
  size_t kib = 0;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::sscanf(line, "RssAnon: %zu kB", &kib) == 1) break;
  }
  std::fclose(f);
  return kib << 10;
}

// Emptying a big list hands its memory back to the system at once, so filling it again
// does not stand beside the first fill's leftovers.
TEST(ListBoxItems, ClearGivesLargeMemoryBackToTheSystem) {
  // AddressSanitizer keeps freed heap blocks resident in its quarantine, so what the store
  // gives back cannot be seen from the resident set there.
  if (std::getenv("ZORIVA_SANITIZED") != nullptr) GTEST_SKIP() << "the sanitizer's quarantine keeps freed memory resident";
  const std::string text(74, 'r');
  const size_t n = 900000;  // About 73 MB of text and index.
  ListBoxItems items;
  const size_t empty = ResidentAnonBytes();
  if (empty == 0) GTEST_SKIP() << "no /proc/self/status";
  for (size_t i = 0; i < n; ++i) ASSERT_NE(items.Append(text), ListBoxItems::npos);
  const size_t full = ResidentAnonBytes();
  ASSERT_GT(full, empty + 60 * 1000 * 1000);
  items.Clear();
  EXPECT_LT(ResidentAnonBytes(), empty + 10 * 1000 * 1000);
  for (size_t i = 0; i < n; ++i) ASSERT_NE(items.Append(text), ListBoxItems::npos);
  // The store keeps the next two chunks of 4 MiB faulted in ahead of a long fill, on a thread
  // of its own: they may be resident at one measure and not yet at the other.
  const size_t warmAhead = 2 * (size_t{4} << 20);
  EXPECT_LT(ResidentAnonBytes(), full + warmAhead + 10 * 1000 * 1000) << "the second fill reuses nothing and adds nothing";
}

}  // namespace
}  // namespace pm
