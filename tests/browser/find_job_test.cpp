// The search over listings: a table of hits in text and record mode (case, hex bytes,
// NUL against blank, hits across row ends, wrap, not found), and a differential check of
// the sliced search against a plain search of the file's bytes in every form.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "browser/find_job.h"
#include "tests/browser/find_test_support.h"

namespace {

using find_test::EntryStore;

// Runs FindJob over listings held in memory and compares the place or key it reports with the
// expected one. The table tests build an EntryStore from fixed bytes, make a FindPattern from
// typed text and drive the job through Search until it stops running. The random test works out
// the wanted hit separately: MakeReference gives the searchable text, AllHits lists the matches by
// rising key, and a bound taken from the origin picks one. A key is the file offset in record
// mode, and line times kTextLineStride plus column in text mode.
constexpr ListingForm kText{false, false, 5};
constexpr ListingForm kTextHex{false, true, 5};
constexpr ListingForm kRecord{true, false, 5};
constexpr ListingForm kRecordHex{true, true, 5};

// A pattern that is refused fails the calling test here, with the typed text as the message, but
// the search still goes on with whatever p then holds.
FindPattern Pattern(const std::string& typed, FindKind kind, bool fMatchCase = false) {
  FindPattern p;
  EXPECT_TRUE(MakeFindPattern(typed, kind, fMatchCase, &p).ok) << typed;
  return p;
}

// Runs a search to its end in slices of cSlice lines; returns "" or the place found.
std::string Search(EntryStore& store, const ListingForm& form, const FindPattern& p, const FindOrigin& origin,
                   bool fForward, bool fWrap, size_t cSlice = 1000, FindHit* pHit = nullptr) {
  FindJob job(p, form, store, origin, fForward, fWrap);
  FindStatus status = FindStatus::Running;
  // The guard ends a search that never leaves Running; it then returns "", just as a search that
  // finds nothing or reports Changed does.
  for (int guard = 0; status == FindStatus::Running && guard < 1'000'000; ++guard) status = job.Run(cSlice);
  if (status != FindStatus::Found) return "";
  if (pHit != nullptr) *pHit = job.Hit();
  return FormatFindPlace(form, job.Hit());
}

FindOrigin At(size_t line) { return FindOrigin{line, false, 0}; }
// Continues from an earlier hit: the search takes up strictly past the key going forward and
// strictly before it going backward, so the same hit comes back only by wrapping.
FindOrigin After(size_t line, FindKey key) { return FindOrigin{line, true, key}; }
const FindOrigin kTop{};

// One search and its result. The form decides both how the bytes are listed and how expected is
// spelled: "Line n" in text mode, "Offset 0x..." in record mode.
struct Case {
  const char* name;
  ListingForm form;
  std::string typed;
  FindKind kind;
  bool fMatchCase;
  FindOrigin origin;
  bool fForward;
  bool fWrap;
  std::string expected;  // "" for not found.
};

// Four text lines; as records: "alpha\r\nBeta gamma\r\nx\0y\r\nALPHA" is 33 bytes, one row.
const std::string kLines = std::string("alpha\r\nBeta gamma\r\nx\0y\r\nALPHA", 30);

TEST(FindJob, TextModeTable) {
  const Case cases[] = {
      {"first from the top", kText, "alpha", FindKind::Text, false, kTop, true, false, "Line 1"},
      {"folded from line 2", kText, "alpha", FindKind::Text, false, At(1), true, false, "Line 4"},
      {"match case skips ALPHA", kText, "alpha", FindKind::Text, true, At(1), true, false, ""},
      {"match case wraps to line 1", kText, "alpha", FindKind::Text, true, At(1), true, true, "Line 1"},
      {"after the hit on line 1", kText, "alpha", FindKind::Text, false, After(0, 0), true, false, "Line 4"},
      {"backward from the end", kText, "ALPHA", FindKind::Text, true, kTop, false, false, "Line 4"},
      {"backward before the hit", kText, "alpha", FindKind::Text, false, After(3, 3 * kTextLineStride), false,
       false, "Line 1"},
      {"backward wraps", kText, "alpha", FindKind::Text, false, After(0, 0), false, true, "Line 4"},
      {"backward without wrap", kText, "alpha", FindKind::Text, false, After(0, 0), false, false, ""},
      {"fresh backward takes its own line", kText, "gamma", FindKind::Text, false, At(1), false, false, "Line 2"},
      {"text after the NUL is not listed", kText, "y", FindKind::Text, false, kTop, true, true, ""},
      {"no line-number hits", kText, "0000", FindKind::Text, false, kTop, true, true, ""},
      {"hex in text mode", kTextHex, "42 65", FindKind::HexBytes, false, kTop, true, false, "Line 2"},
      {"hex rows are not searched", kTextHex, "z", FindKind::Text, false, kTop, true, true, ""},
      {"not across lines", kText, "aBeta", FindKind::Text, false, kTop, true, true, ""},
  };
  for (const Case& c : cases) {
    // The listing is built in the form of the row, since the form settles how many entries each
    // line takes.
    EntryStore store(kLines, c.form);
    EXPECT_EQ(Search(store, c.form, Pattern(c.typed, c.kind, c.fMatchCase), c.origin, c.fForward, c.fWrap), c.expected)
        << c.name;
  }
}

TEST(FindJob, RecordModeTable) {
  // Row 0: 66 'a', "MZ"; row 1: "P", NUL, " ", "E"...; the NUL shows as a blank.
  std::string bytes(66, 'a');
  // M lands at offset 66 (0x42) and Z at 67 (0x43), the last byte of the 68-byte row 0, so "5A 50"
  // must match across the row end.
  bytes += "MZ";
  // The explicit length keeps the NUL, which would otherwise end the string. P is at 0x44, the NUL
  // at 0x45 and the real blank at 0x46, so "50 00" and "20 45" tell the two apart.
  bytes += std::string("P\0 E", 4);
  bytes += std::string(70, 'b');
  // This pair starts at 68 + 4 + 70 = 142, or 0x8E, which is in row 2.
  bytes += "MZ";
  const Case cases[] = {
      {"hex across the row end", kRecordHex, "5A 50", FindKind::HexBytes, false, kTop, true, false, "Offset 0x43"},
      {"long hex across the row end", kRecordHex, "61 4D 5A 50 00 20 45", FindKind::HexBytes, false, kTop, true,
       false, "Offset 0x41"},
      {"text across the row end", kRecord, "zp", FindKind::Text, false, kTop, true, false, "Offset 0x43"},
      {"NUL found through the hex rows", kRecordHex, "50 00", FindKind::HexBytes, false, kTop, true, false,
       "Offset 0x44"},
      {"blank is not a NUL", kRecordHex, "00 00", FindKind::HexBytes, false, kTop, true, true, ""},
      {"blank found as itself", kRecordHex, "20 45", FindKind::HexBytes, false, kTop, true, false, "Offset 0x46"},
      {"without hex rows a NUL is a blank", kRecord, "50 00", FindKind::HexBytes, false, kTop, true, true, ""},
      {"without hex rows the blank shows", kRecord, "50 20 20", FindKind::HexBytes, false, kTop, true, false,
       "Offset 0x44"},
      {"second MZ", kRecordHex, "4D5A", FindKind::HexBytes, false, After(0, 0x42), true, false, "Offset 0x8E"},
      {"backward across the row end", kRecordHex, "5A 50", FindKind::HexBytes, false, kTop, false, false,
       "Offset 0x43"},
      {"backward from the last MZ", kRecordHex, "4D 5A", FindKind::HexBytes, false, After(2, 0x8E), false, false,
       "Offset 0x42"},
      {"wrap forward reaches a hit across the origin row", kRecordHex, "5A 50", FindKind::HexBytes, false,
       After(1, 0x8E - 68), true, true, "Offset 0x43"},
  };
  for (const Case& c : cases) {
    EntryStore store(bytes, c.form);
    EXPECT_EQ(Search(store, c.form, Pattern(c.typed, c.kind, c.fMatchCase), c.origin, c.fForward, c.fWrap), c.expected)
        << c.name;
  }
}

TEST(FindJob, HitNamesTheFirstEntryOfTheLineAndWalksOnlyLines) {
  std::string bytes(68 * 1000, 'q');
  // Puts "!" in the last byte of row 700 and "?" in the first of row 701. The offset is 47600 + 67
  // = 47667, or 0xBA33.
  bytes.replace(68 * 700 + 67, 2, "!?");
  EntryStore store(bytes, kRecordHex);
  FindHit hit;
  // Slices of 7 lines make the search stop and resume many times before the hit, so the visit
  // count below also shows that resuming rereads no line.
  EXPECT_EQ(Search(store, kRecordHex, Pattern("!?", FindKind::Text), kTop, true, false, 7, &hit), "Offset 0xBA33");
  EXPECT_EQ(hit.line, 700u);
  EXPECT_EQ(hit.entry, 2100u);
  // Only line entries are walked: the 702 lines up to the hit's end of the 3000 entries.
  EXPECT_EQ(store.cVisited, 702u);
}

TEST(FindJob, SlicesReportProgressAndAChangedListingStopsTheSearch) {
  EntryStore store(std::string(68 * 100, 'q'), kRecord);
  // "zz" cannot occur among the q's, so the first slice has to end in Running and not in a hit.
  FindJob job(Pattern("zz", FindKind::Text), kRecord, store, kTop, true, true);
  EXPECT_EQ(job.Run(10), FindStatus::Running);
  // Ten of the 100 rows are done, about 0.1; the loose limits leave room for how the job counts.
  EXPECT_GT(job.Progress(), 0.05);
  EXPECT_LT(job.Progress(), 0.2);
  // The rows that come next are still there and unchanged; only the number of entries differs. The
  // second Run checks that Changed persists.
  store.entries.pop_back();
  EXPECT_EQ(job.Run(10), FindStatus::Changed);
  EXPECT_EQ(job.Run(10), FindStatus::Changed);
}

// A plain search of the bytes the listing stands for.
struct Reference {
  std::vector<std::string> units;  // Text mode: each line's text; record mode: one unit, the file.
  bool fRecord;
};

// Record mode yields one unit, so matches can cross row ends; text mode yields one per line, so
// they cannot. The text lines come from the listing itself, which means this checks the search and
// not the splitting into lines.
Reference MakeReference(const std::string& bytes, const ListingForm& form, FindKind kind, EntryStore& store) {
  Reference r{{}, form.fRecord};
  if (form.fRecord) {
    std::string shown = bytes;
    std::replace(shown.begin(), shown.end(), '\0', ' ');
    // A NUL keeps its value only for a hex search with hex rows listed; in the other cases it
    // counts as a blank.
    r.units.push_back(kind == FindKind::HexBytes && form.fHex ? bytes : shown);
  } else {
    // Stepping by EntriesPerLine skips the hex rows, whose digits are not searchable text.
    for (size_t i = 0; i < store.entries.size(); i += EntriesPerLine(form)) {
      r.units.emplace_back(LineTextOf(store.entries[i]));
    }
  }
  return r;
}

// Matches that overlap are all listed. Keys come out in rising order, which the lower_bound calls
// in the random test depend on.
std::vector<FindKey> AllHits(const Reference& r, const FindPattern& p) {
  auto eq = [&](char a, char b) {
    // Case is folded only for text without match case; hex bytes compare exactly. The cast is
    // needed because tolower is undefined for negative char values.
    if (p.kind == FindKind::Text && !p.fMatchCase) return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    return a == b;
  };
  std::vector<FindKey> keys;
  for (size_t u = 0; u < r.units.size(); ++u) {
    const std::string& s = r.units[u];
    // Adding to k, not subtracting from the size, avoids unsigned wraparound when the pattern is
    // longer than the unit.
    for (size_t k = 0; k + p.bytes.size() <= s.size(); ++k) {
      if (std::equal(p.bytes.begin(), p.bytes.end(), s.begin() + static_cast<long>(k), eq)) {
        keys.push_back(r.fRecord ? k : u * kTextLineStride + k);
      }
    }
  }
  return keys;
}

// The fixed seed makes a failing round repeatable. Form, kind, match case and long patterns turn
// on the round modulo 4, 3, 5 and 7, which share no factor, so their combinations all come up
// within 420 rounds.
TEST(FindJob, AgreesWithAPlainSearchOfTheBytes) {
  std::mt19937 rng(1234);
  const ListingForm forms[] = {kText, kTextHex, kRecord, kRecordHex};
  // So few characters make chance hits common, while NUL, blank, line ends and both cases of a
  // letter test the special rules.
  const char alphabet[] = {'a', 'A', 'b', '\0', ' ', '\n', '\r', 'M'};
  int cFound = 0;
  for (int round = 0; round < 600; ++round) {
    std::string bytes(std::uniform_int_distribution<size_t>(0, 400)(rng), 'a');
    for (char& c : bytes) c = alphabet[rng() % sizeof alphabet];
    const ListingForm form = forms[round % 4];
    const FindKind kind = round % 3 == 0 ? FindKind::Text : FindKind::HexBytes;
    FindPattern p;
    p.kind = kind;
    p.fMatchCase = round % 5 == 0;
    // Up to 140 bytes is more than two 68-byte rows, so a match can span several row ends.
    p.bytes.resize(std::uniform_int_distribution<size_t>(1, round % 7 == 0 ? 140 : 4)(rng));
    for (char& c : p.bytes) c = alphabet[rng() % sizeof alphabet];
    // A long random pattern would hardly ever match, so it is copied from the bytes themselves,
    // starting a third of the way in.
    if (round % 7 == 0 && bytes.size() > p.bytes.size() + 10) p.bytes = bytes.substr(bytes.size() / 3, p.bytes.size());
    EntryStore store(bytes, form);
    const Reference ref = MakeReference(bytes, form, kind, store);
    const std::vector<FindKey> hits = AllHits(ref, p);
    const size_t cLines = (store.entries.size() + EntriesPerLine(form) - 1) / EntriesPerLine(form);
    // An empty listing has no line to start from, and the modulo below would divide by zero.
    if (cLines == 0) continue;
    const size_t line = rng() % cLines;
    const bool fAfter = !hits.empty() && round % 2 == 0;
    FindOrigin origin = At(line);
    if (fAfter) {
      const FindKey key = hits[rng() % hits.size()];
      origin = After(form.fRecord ? key / 68 : key / kTextLineStride, key);
    }
    for (bool fForward : {true, false}) {
      for (bool fWrap : {false, true}) {
        const FindKey lineKey = form.fRecord ? origin.line * 68 : origin.line * kTextLineStride;
        const FindKey bound = fForward ? (fAfter ? origin.hitKey + 1 : lineKey)
                                       : (fAfter ? origin.hitKey : lineKey + (form.fRecord ? 68 : kTextLineStride));
        std::optional<FindKey> want;
        if (fForward) {
          auto it = std::lower_bound(hits.begin(), hits.end(), bound);
          // Wrapping takes the first hit of all, which may be the origin's own: a lone hit is
          // found again.
          if (it != hits.end()) want = *it;
          else if (fWrap && !hits.empty() && hits.front() < bound) want = hits.front();
        } else {
          auto it = std::lower_bound(hits.begin(), hits.end(), bound);
          if (it != hits.begin()) want = *std::prev(it);
          else if (fWrap && !hits.empty() && hits.back() >= bound) want = hits.back();
        }
        // The slice size must not change the result; one line at a time puts a pause inside each
        // match that spans rows.
        for (size_t cSlice : {size_t{1}, size_t{3}, size_t{1000}}) {
          FindJob job(p, form, store, origin, fForward, fWrap);
          FindStatus status = FindStatus::Running;
          while (status == FindStatus::Running) status = job.Run(cSlice);
          ASSERT_EQ(status == FindStatus::Found, want.has_value())
              << "round " << round << " forward " << fForward << " wrap " << fWrap << " slice " << cSlice;
          if (want) {
            ASSERT_EQ(job.Hit().key, *want) << "round " << round << " forward " << fForward << " wrap " << fWrap;
            ++cFound;
          }
        }
      }
    }
  }
  // Guards against a run in which hardly anything matches and the checks prove little. One round
  // can add up to 12: two directions, two wrap settings and three slice sizes.
  EXPECT_GT(cFound, 300);
}

}  // namespace
