// The compact item store against a plain one (strings and flags), driven by the same seeded
// random operations: Browse-like listings with hex rows in both column forms, edits anywhere,
// selections, budget refusals and texts that only look like hex rows.
#include "platform/pm/controls/list_box_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace pm {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The plain store: what every answer of the compact one must be.
struct Reference {
  std::vector<std::string> texts;  // Item texts in list order.
  std::vector<bool> selected;      // Selected flag per item.
  size_t maxEver = 0;              // Longest text stored since the last clear.
};

// Makes the entries a Browse makes: per line "%05lu text" (selected) and, with Hex, the
// zone and numeric rows. `shiftedColumns` places the markers under the number's last digit
// and the digits under their characters; otherwise the markers stand in column 4 and the
// digits from column 6, whatever the number's width. Rows never get shorter in one run.
class BrowseMaker {
 public:
  BrowseMaker(std::mt19937& random, bool records, bool shiftedColumns, unsigned long firstLine)
      : random_(random), records_(records), shifted_(shiftedColumns), line_(firstLine) {}

  // The next line's entries: text and selected flag.
  std::vector<std::pair<std::string, bool>> Next() {
    std::string raw = records_ ? Record() : TextLine();
    char number[24];
    std::snprintf(number, sizeof number, "%05lu ", line_++);
    std::string line = number;
    for (const char c : raw) line += c != '\0' ? c : ' ';
    const size_t width = line.find(' ');
    const size_t markerCol = shifted_ ? width - 1 : 4;
    const size_t digitCol = shifted_ ? width + 1 : 6;
    const size_t n = std::min(raw.size(), size_t{511} - digitCol);
    rowLength_ = std::max({rowLength_, digitCol + n, markerCol + 1});
    std::string zone(rowLength_, ' '), numeric(rowLength_, ' ');
    for (size_t i = 0; i < n; ++i) {
      const auto b = static_cast<unsigned char>(raw[i]);
      zone[digitCol + i] = kHex[b >> 4];
      numeric[digitCol + i] = kHex[b & 15];
    }
    zone[markerCol] = 'z';
    numeric[markerCol] = 'n';
    return {{line, true}, {zone, false}, {numeric, false}};
  }

 private:
  // 68 bytes (sometimes fewer, as the last record), NULs often, sometimes all NUL.
  std::string Record() {
    const size_t size = random_() % 20 == 0 ? 1 + random_() % 67 : 68;
    const unsigned kind = random_() % 10;
    std::string raw(size, '\0');
    for (char& c : raw) {
      if (kind == 0) continue;                                   // A zero-filled record.
      if (kind == 1 && random_() % 2 == 0) continue;             // Half NUL.
      if (kind == 2 && random_() % 3 == 0) c = ' ';              // Real blanks among NULs.
      else if (random_() % 60 == 0) continue;                    // The odd NUL.
      else c = static_cast<char>(1 + random_() % 255);
    }
    return raw;
  }
  // Up to 499 characters without NUL and line feed, often short after a long one.
  std::string TextLine() {
    const size_t size = random_() % 4 == 0 ? random_() % 500 : random_() % 40;
    std::string raw(size, ' ');
    for (char& c : raw) {
      do {
        c = static_cast<char>(random_() % 4 == 0 ? 1 + random_() % 255 : 32 + random_() % 95);
      } while (c == '\n' || c == '\0');
    }
    return raw;
  }

  std::mt19937& random_;
  bool records_;            // Record mode (68 bytes, NUL shown as blank) or text mode.
  bool shifted_;            // See the class comment.
  unsigned long line_;      // The next line number.
  size_t rowLength_ = 13;   // Length of the hex rows so far.
};

// A text that looks like a hex row of the list but is not quite one, or any other text.
std::string Lookalike(std::mt19937& random, const Reference& ref) {
  std::string text;
  if (!ref.texts.empty()) text = ref.texts[random() % ref.texts.size()];
  if (text.size() < 8 || random() % 6 == 0) {
    text.assign(random() % 90, ' ');
    for (char& c : text) c = random() % 3 == 0 ? ' ' : kHex[random() % 16];
    return text;
  }
  const size_t at = 1 + random() % (text.size() - 1);
  switch (random() % 6) {
    case 0: text[at] = text[at] == 'F' ? 'E' : 'F'; break;                   // A wrong digit.
    case 1: text += ' '; break;                                              // Longer.
    case 2: text.pop_back(); break;                                          // Shorter.
    case 3: text[at] = static_cast<char>(std::tolower(text[at])); break;     // Lower case.
    case 4: text += "x"; break;                                              // A trailing character.
    default: text[at] = text[at] == '0' ? '2' : '0'; break;                  // A NUL digit moved.
  }
  return text;
}

void ExpectSame(const ListBoxItems& items, const Reference& ref, std::mt19937& random, bool everyText) {
  ASSERT_EQ(items.Count(), ref.texts.size());
  const size_t n = ref.texts.size();
  size_t longest = 0;
  for (const std::string& t : ref.texts) longest = std::max(longest, t.size());
  ASSERT_GE(items.MaxTextLength(), longest);
  ASSERT_LE(items.MaxTextLength(), ref.maxEver);
  if (n == 0) return;
  const size_t checks = everyText ? n : std::min<size_t>(n, 40);
  // In order from a random place, as paint and copy read, and at random places.
  const size_t from = everyText ? 0 : random() % n;
  for (size_t k = 0; k < checks; ++k) {
    const size_t i = k % 2 == 0 || everyText ? (from + k) % n : random() % n;
    ASSERT_EQ(items.Text(i), ref.texts[i]) << "item " << i;
    ASSERT_EQ(items.TextLength(i), ref.texts[i].size()) << "item " << i;
    ASSERT_EQ(items.IsSelected(i), ref.selected[i]) << "item " << i;
  }
  for (int k = 0; k < 4; ++k) {
    const size_t start = random() % (n + 1);
    size_t expected = ListBoxItems::npos;
    for (size_t i = start; i < n; ++i) {
      if (ref.selected[i]) {
        expected = i;
        break;
      }
    }
    ASSERT_EQ(items.NextSelected(start), expected) << "from " << start;
  }
}

struct DiffCase {
  const char* name;
  unsigned seed;
  bool records;          // Record or text mode listings.
  bool shiftedColumns;   // Hex digits under their characters.
  unsigned long firstLine;
};

void PrintTo(const DiffCase& c, std::ostream* os) { *os << c.name; }

class ListBoxItemsDiff : public testing::TestWithParam<DiffCase> {};

TEST_P(ListBoxItemsDiff, EveryAnswerMatchesThePlainStore) {
  const DiffCase& c = GetParam();
  std::mt19937 random(c.seed);
  ListBoxItems items;
  Reference ref;
  BrowseMaker maker(random, c.records, c.shiftedColumns, c.firstLine);
  auto insert = [&](size_t pos, std::string text, bool selected) {
    const size_t at = items.Insert(pos, text, selected);
    text.resize(std::min(text.size(), ListBoxItems::kMaxTextLength));
    const size_t expected = std::min(pos, ref.texts.size());
    ASSERT_EQ(at, expected);
    ref.texts.insert(ref.texts.begin() + static_cast<long>(at), text);
    ref.selected.insert(ref.selected.begin() + static_cast<long>(at), selected);
    ref.maxEver = std::max(ref.maxEver, text.size());
  };
  for (int step = 0; step < 1500; ++step) {
    const unsigned op = random() % 100;
    const size_t n = ref.texts.size();
    if (op < 40) {
      // A stretch of the listing, now and then with a row that is not quite right.
      const int lines = 1 + static_cast<int>(random() % 80);
      for (int l = 0; l < lines; ++l) {
        for (auto [text, selected] : maker.Next()) {
          if (!selected && random() % 50 == 0) text = Lookalike(random, ref);
          ASSERT_NO_FATAL_FAILURE(insert(ListBoxItems::npos, text, false));
          if (selected) {
            items.SetSelected(items.Count() - 1, true);
            ref.selected.back() = true;
          }
        }
      }
    } else if (op < 55) {
      // Anywhere, often right after a line, before its rows.
      size_t pos = n == 0 ? 0 : random() % (n + 1);
      if (n > 0 && random() % 2 == 0) pos = std::min(n, pos - pos % 3 + 1);
      const std::string text = random() % 2 == 0 ? Lookalike(random, ref) : maker.Next()[random() % 3].first;
      ASSERT_NO_FATAL_FAILURE(insert(pos, text, random() % 4 == 0));
    } else if (op < 64 && n > 0) {
      // A run of items from its end backwards or from its start, often whole blocks.
      const size_t i = random() % n;
      const size_t run = std::min(n - i, 1 + random() % 150);
      const bool backwards = random() % 2 == 0;
      for (size_t k = 0; k < run; ++k) {
        const size_t at = backwards ? i + run - 1 - k : i;
        ASSERT_TRUE(items.Erase(at));
        ref.texts.erase(ref.texts.begin() + static_cast<long>(at));
        ref.selected.erase(ref.selected.begin() + static_cast<long>(at));
      }
    } else if (op < 70 && n > 0) {
      // Often a line whose rows stay.
      size_t i = random() % n;
      if (random() % 2 == 0) i -= i % 3;
      ASSERT_TRUE(items.Erase(i));
      ref.texts.erase(ref.texts.begin() + static_cast<long>(i));
      ref.selected.erase(ref.selected.begin() + static_cast<long>(i));
    } else if (op < 80 && n > 0) {
      const size_t i = random() % n;
      const std::string text = random() % 2 == 0 ? Lookalike(random, ref) : std::string(random() % 3000, 'w');
      ASSERT_TRUE(items.SetText(i, text));
      ref.texts[i] = text.substr(0, ListBoxItems::kMaxTextLength);
      ref.maxEver = std::max(ref.maxEver, ref.texts[i].size());
    } else if (op < 90 && n > 0) {
      const size_t i = random() % n;
      const bool on = random() % 2 == 0;
      items.SetSelected(i, on);
      ref.selected[i] = on;
    } else if (op < 98) {
      // The budget refuses: nothing may change. Then it is lifted again.
      const size_t budget = items.Budget();
      items.SetBudget(items.BytesAllocated());
      for (int k = 0; k < 200; ++k) {
        const size_t pos = random() % (n + 1);
        const std::string text = maker.Next()[0].first;
        const size_t at = items.Insert(pos, text, false);
        if (at == ListBoxItems::npos) continue;
        ASSERT_EQ(at, std::min(pos, ref.texts.size()));
        ref.texts.insert(ref.texts.begin() + static_cast<long>(at), text);
        ref.selected.insert(ref.selected.begin() + static_cast<long>(at), false);
        ref.maxEver = std::max(ref.maxEver, text.size());
      }
      EXPECT_LE(items.BytesAllocated(), items.Budget());
      items.SetBudget(budget);
    } else {
      items.Clear();
      ref = Reference{};
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSame(items, ref, random, step % 50 == 0));
  }
  ASSERT_NO_FATAL_FAILURE(ExpectSame(items, ref, random, true));
}

INSTANTIATE_TEST_SUITE_P(
    Listings, ListBoxItemsDiff,
    testing::Values(DiffCase{"RecordFixedColumns", 1, true, false, 1},
                    DiffCase{"RecordShiftedColumns", 2, true, true, 1},
                    DiffCase{"RecordPastLine100000", 3, true, false, 99'950},
                    DiffCase{"RecordShiftedPast100000", 4, true, true, 99'950},
                    DiffCase{"TextFixedColumns", 5, false, false, 1},
                    DiffCase{"TextShiftedPast100000", 6, false, true, 99'990}),
    [](const testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

// Kinds of file whose record+hex listing must stay small: bytes of each record.
enum class FileKind { kRandom, kZeroFilled, kSparse, kHalfNul };

struct CompactCase {
  const char* name;
  FileKind kind;
  double maxPerFileByte;  // Bound of the store's committed bytes per byte of the file.
};

void PrintTo(const CompactCase& c, std::ostream* os) { *os << c.name; }

class ListBoxItemsCompact : public testing::TestWithParam<CompactCase> {};

// A long record+hex listing, appended only: every entry reads back, and the store holds it
// in less than 1.15 bytes per byte of the file, NULs shown as blanks or not (the lines kept
// without their numbers); a file of NULs and blanks mixed at random, where every zone row
// needs a bitmap of its NULs, in 1.3.
TEST_P(ListBoxItemsCompact, RecordHexListingStaysSmall) {
  std::mt19937 random(7);
  ListBoxItems items;
  const size_t lines = 60'000;
  size_t fileBytes = 0;
  std::vector<std::string> all;
  for (size_t l = 0; l < lines; ++l) {
    std::string raw(68, '\0');
    for (char& c : raw) {
      switch (GetParam().kind) {
        case FileKind::kRandom: c = static_cast<char>(random()); break;
        case FileKind::kZeroFilled: break;
        case FileKind::kSparse: c = random() % 8 == 0 ? static_cast<char>(random()) : '\0'; break;
        case FileKind::kHalfNul: c = random() % 2 == 0 ? ' ' : '\0'; break;
      }
    }
    fileBytes += raw.size();
    char number[24];
    std::snprintf(number, sizeof number, "%05zu ", l + 99'990);
    std::string line = number;
    std::string zone(74, ' '), numeric(74, ' ');
    zone[4] = 'z';
    numeric[4] = 'n';
    for (size_t i = 0; i < raw.size(); ++i) {
      const auto b = static_cast<unsigned char>(raw[i]);
      line += b != 0 ? static_cast<char>(b) : ' ';
      zone[6 + i] = kHex[b >> 4];
      numeric[6 + i] = kHex[b & 15];
    }
    for (const std::string* t : {&line, &zone, &numeric}) {
      ASSERT_NE(items.Append(*t, t == &line), ListBoxItems::npos);
      all.push_back(*t);
    }
  }
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(items.Text(i), all[i]) << i;
    ASSERT_EQ(items.IsSelected(i), i % 3 == 0) << i;
  }
  const double perFileByte = static_cast<double>(items.BytesCommitted()) / static_cast<double>(fileBytes);
  EXPECT_LT(perFileByte, GetParam().maxPerFileByte);
}

INSTANTIATE_TEST_SUITE_P(Files, ListBoxItemsCompact,
                         testing::Values(CompactCase{"Random", FileKind::kRandom, 1.15},
                                         CompactCase{"ZeroFilled", FileKind::kZeroFilled, 1.15},
                                         CompactCase{"Sparse", FileKind::kSparse, 1.15},
                                         CompactCase{"HalfNul", FileKind::kHalfNul, 1.3}),
                         [](const testing::TestParamInfo<CompactCase>& info) { return std::string(info.param.name); });

// Runs of lines whose numbers follow each other, and the cases where they stop doing so:
// every line kept without its number must read back whole, also after edits in front of it.
struct NumberRun {
  const char* name;
  const char* first;    // The first line's number as written.
  int lines;            // Lines in the run.
  bool rows;            // Hex rows under every line, made from the text after the number.
  int restLength;       // Characters after the number; -1: varying from 0 to 300, often 0.
};

void PrintTo(const NumberRun& c, std::ostream* os) { *os << c.name; }

// The next number after `digits` in as many digits; a carry out of the first digit makes
// the number one digit wider, as a listing's numbers grow.
std::string NextNumber(std::string digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

class ListBoxItemsNumbers : public testing::TestWithParam<NumberRun> {};

TEST_P(ListBoxItemsNumbers, LinesReadBackWholeThroughEdits) {
  const NumberRun& c = GetParam();
  std::mt19937 random(11);
  ListBoxItems items;
  Reference ref;
  auto put = [&](size_t pos, const std::string& text) {
    const size_t at = items.Insert(pos, text, false);
    ASSERT_EQ(at, std::min(pos, ref.texts.size()));
    ref.texts.insert(ref.texts.begin() + static_cast<long>(at), text.substr(0, ListBoxItems::kMaxTextLength));
    ref.selected.insert(ref.selected.begin() + static_cast<long>(at), false);
    ref.maxEver = std::max(ref.maxEver, ref.texts[at].size());
  };
  std::string number = c.first;
  for (int l = 0; l < c.lines; ++l, number = NextNumber(number)) {
    const size_t rest = c.restLength >= 0 ? static_cast<size_t>(c.restLength) : random() % 4 == 0 ? 0 : random() % 301;
    std::string line = number;
    for (size_t i = 0; i < rest; ++i) line += static_cast<char>(i == 0 ? ' ' : 33 + random() % 90);
    ASSERT_NO_FATAL_FAILURE(put(ListBoxItems::npos, line));
    if (!c.rows) continue;
    // As a listing lays them out: a marker under the number's last digit, the digits of
    // every character after the blank under it.
    std::string zone(std::max(line.size(), number.size()), ' '), numeric = zone;
    zone[number.size() - 1] = 'z';
    numeric[number.size() - 1] = 'n';
    for (size_t i = number.size() + 1; i < line.size(); ++i) {
      const auto b = static_cast<unsigned char>(line[i]);
      zone[i] = kHex[b >> 4];
      numeric[i] = kHex[b & 15];
    }
    ASSERT_NO_FATAL_FAILURE(put(ListBoxItems::npos, zone));
    ASSERT_NO_FATAL_FAILURE(put(ListBoxItems::npos, numeric));
  }
  ASSERT_NO_FATAL_FAILURE(ExpectSame(items, ref, random, true));
  // A line taken out, put back, renumbered or inserted: the lines after it follow another.
  for (int step = 0; step < 60 && !ref.texts.empty(); ++step) {
    const size_t i = random() % ref.texts.size();
    switch (random() % 3) {
      case 0:
        ASSERT_TRUE(items.Erase(i));
        ref.texts.erase(ref.texts.begin() + static_cast<long>(i));
        ref.selected.erase(ref.selected.begin() + static_cast<long>(i));
        break;
      case 1:
        ASSERT_NO_FATAL_FAILURE(put(i, ref.texts[random() % ref.texts.size()]));
        break;
      default: {
        std::string text = ref.texts[i];
        if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) text[0] = text[0] == '9' ? '0' : '9';
        ASSERT_TRUE(items.SetText(i, text));
        ref.texts[i] = text;
        break;
      }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSame(items, ref, random, true));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ListBoxItemsNumbers,
    testing::Values(NumberRun{"FiveDigitsWithRows", "00001", 300, true, 69},
                    NumberRun{"WideningWithRows", "99990", 40, true, 69},
                    NumberRun{"OneDigitWidening", "1", 30, false, 5},
                    NumberRun{"NumbersOnly", "0000", 200, false, 0},
                    NumberRun{"VaryingLengths", "00500", 300, true, -1},
                    NumberRun{"LongTexts", "000001", 100, false, 2060},
                    NumberRun{"NineteenDigits", "9999999999999999990", 30, false, 40},
                    NumberRun{"TwentyDigits", "99999999999999999990", 30, false, 40}),
    [](const testing::TestParamInfo<NumberRun>& info) { return std::string(info.param.name); });

// The line number a text starts with, read eight characters at a time, against reading it
// a character at a time: random texts of digits and other bytes, runs of every length up to
// 25 digits, and the bytes just around '0' and '9'.
TEST(ListBoxItemsNumbers, LeadingNumberMatchesACharacterAtATime) {
  std::mt19937 random(5);
  const char around[] = {'/', '0', '9', ':', ' ', '\0', '\x80', '\xB0', '\xB9', '\xF0'};
  for (int t = 0; t < 200'000; ++t) {
    std::string text;
    const size_t digits = random() % 26;
    for (size_t i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
    const size_t more = random() % 12;
    for (size_t i = 0; i < more; ++i) {
      text += random() % 2 == 0 ? around[random() % sizeof around] : static_cast<char>(random());
    }
    size_t n = 0;
    uint64_t value = 0;
    for (; n < text.size() && text[n] >= '0' && text[n] <= '9'; ++n) {
      if (n < kMaxNumberDigits) value = value * 10 + static_cast<uint64_t>(text[n] - '0');
    }
    const LineNumber number = LeadingNumber(text.data(), text.size());
    const size_t expected = n <= kMaxNumberDigits ? n : 0;
    ASSERT_EQ(number.digits, expected) << text;
    if (expected > 0) {
      ASSERT_EQ(number.value, value) << text;
    }
  }
}

// Walking the selection of a long list costs a word per 64 items, not an item at a time:
// a million items with two selected are walked in a few thousand steps' time.
TEST(ListBoxItemsSelection, NextSelectedSkipsUnselectedWords) {
  ListBoxItems items;
  for (size_t i = 0; i < 1'000'000; ++i) ASSERT_NE(items.Append("x", i == 5 || i == 999'998), ListBoxItems::npos);
  EXPECT_EQ(items.NextSelected(0), 5u);
  EXPECT_EQ(items.NextSelected(6), 999'998u);
  EXPECT_EQ(items.NextSelected(999'999), ListBoxItems::npos);
  ASSERT_TRUE(items.Erase(0));
  EXPECT_EQ(items.NextSelected(0), 4u);
  EXPECT_EQ(items.NextSelected(5), 999'997u);
  EXPECT_EQ(items.Insert(64, "y", true), 64u);
  EXPECT_EQ(items.NextSelected(5), 64u);
  EXPECT_EQ(items.NextSelected(65), 999'998u);
}

}  // namespace
}  // namespace pm
