// The worker side of a Browse against the plain engine: blocks of every size, a queue of one
// block or several, every form give exactly the engine's entries, blocks never split a line
// from its hex rows, a stop ends a waiting worker, and read errors come through.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "browser/listing.h"
#include "browser/window/entry_hand_off.h"

namespace {

struct Entry {
  std::string text;
  bool selected;
  bool operator==(const Entry&) const = default;
};

class VectorSink final : public ListingSink {
 public:
  bool Entry(std::string_view text, bool fSelected) override {
    entries.push_back({std::string(text), fSelected});
    return true;
  }
  std::vector<::Entry> entries;
};

// A stream over bytes, at its start; closed when it goes.
class TempStream {
 public:
  explicit TempStream(const std::string& bytes) : file_(std::tmpfile()) {
    EXPECT_NE(file_, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::rewind(file_);
  }
  ~TempStream() { std::fclose(file_); }
  TempStream(const TempStream&) = delete;
  TempStream& operator=(const TempStream&) = delete;
  FILE* get() const { return file_; }

 private:
  FILE* file_;
};

std::vector<Entry> EngineListing(const std::string& bytes, const HandOffForm& form) {
  TempStream stream(bytes);
  StdioByteSource source(stream.get());
  VectorSink sink;
  BuildListing(source, form.fCrLf, form.fHex, form.ulHexColumn, sink);
  for (Entry& e : sink.entries) {
    if (e.text.size() > form.cchMaxEntry) e.text.resize(form.cchMaxEntry);
  }
  return sink.entries;
}

// Lines of many lengths with CR LF, lone CR, NUL and a line longer than a text-mode piece.
std::string Sample() {
  std::string text;
  for (int i = 0; i < 300; ++i) {
    text += std::string(static_cast<size_t>(i * 13) % (i % 40 == 0 ? 1100 : 150), static_cast<char>('A' + i % 26));
    text += i % 5 == 0 ? "\r\n" : i % 9 == 0 ? "\r" : "\n";
    if (i % 17 == 0) text += '\0';
  }
  return text;
}

TEST(EntryHandOff, BlocksOfEverySizeGiveTheEnginesEntriesInWholeGroups) {
  const std::string bytes = Sample();
  struct Limits {
    size_t entries, text, ahead;
  };
  const Limits limits[] = {{1, 1 << 20, 1}, {2, 1 << 20, 1}, {5, 1 << 20, 2}, {1000, 1 << 20, 4}, {1 << 20, 200, 1}};
  for (const bool fCrLf : {false, true}) {
    for (const bool fHex : {false, true}) {
      for (const size_t cchMax : {size_t{532}, size_t{10}}) {
        const HandOffForm form{fCrLf, fHex, 5, cchMax};
        const std::vector<Entry> expected = EngineListing(bytes, form);
        for (const Limits& l : limits) {
          SCOPED_TRACE(testing::Message() << "CR/LF " << fCrLf << " Hex " << fHex << " cut " << cchMax << " block "
                                          << l.entries << "/" << l.text << " ahead " << l.ahead);
          TempStream stream(bytes);
          EntryHandOff handOff(stream.get(), form, HandOffLimits{l.entries, l.text, l.ahead});
          std::vector<Entry> got;
          std::unique_ptr<EntryBlock> block;
          std::uint64_t cbLast = 0;
          while (handOff.Next(block, nullptr) == EntryHandOff::Take::Block) {
            ASSERT_GT(block->Count(), 0u);
            if (fHex) {
              EXPECT_TRUE(block->Selected(0)) << "a block starts with a line";
              EXPECT_EQ(block->Count() % 3, 0u) << "a line with its two hex rows";
            }
            EXPECT_GE(block->cbRead, cbLast);
            cbLast = block->cbRead;
            for (size_t i = 0; i < block->Count(); ++i) {
              got.push_back({block->Text(i), block->Selected(i)});
            }
          }
          EXPECT_TRUE(handOff.Drained());
          EXPECT_EQ(handOff.Result().status, ListingStatus::Complete);
          EXPECT_EQ(cbLast, bytes.size());
          EXPECT_EQ(got, expected);
        }
      }
    }
  }
}

// The blocks the hand-off would make copying each entry in, cut to the longest the window
// side takes: a block closes at a group start once it holds cEntriesPerBlock entries or
// cbTextPerBlock bytes of text, terminators included.
struct ModelBlock {
  std::vector<Entry> entries;
  size_t cbText = 0;
};

std::vector<ModelBlock> ModelBlocks(const std::vector<Entry>& cut, bool fHex, const HandOffLimits& limits) {
  std::vector<ModelBlock> blocks(1);
  for (const Entry& e : cut) {
    const bool fGroupStart = !fHex || e.selected;
    const ModelBlock& open = blocks.back();
    if (fGroupStart && (open.entries.size() >= limits.cEntriesPerBlock || open.cbText >= limits.cbTextPerBlock)) {
      blocks.emplace_back();
    }
    blocks.back().entries.push_back(e);
    blocks.back().cbText += e.text.size() + 1;
  }
  if (blocks.back().entries.empty()) blocks.pop_back();
  return blocks;
}

// Bytes for either mode: runs of letters, line ends of all kinds, NULs and Ctrl-Z, now and then
// a line longer than a text-mode piece.
std::string RandomFile(std::mt19937& rng, size_t cb) {
  static const std::string kSpecial("\r\n\0\x1a", 4);
  std::string bytes;
  while (bytes.size() < cb) {
    const size_t cRun = rng() % 8 == 0 ? 400 + rng() % 700 : rng() % 90;
    for (size_t i = 0; i < cRun; ++i) bytes += static_cast<char>(' ' + rng() % 95);
    bytes += kSpecial[rng() % kSpecial.size()];
  }
  bytes.resize(cb);
  return bytes;
}

// The engine writes every entry straight into the hand-off's blocks: on random files of random
// sizes in every form, with cuts that shorten lines, rows or nothing, the blocks hold exactly
// what copying each entry in would give: the same entries and selections, packed one after
// another, and the same boundaries.
TEST(EntryHandOff, BlocksWrittenInPlaceEqualBlocksOfCopiedEntries) {
  std::mt19937 rng(11);
  for (int file = 0; file < 12; ++file) {
    const std::string bytes = RandomFile(rng, file == 0 ? 0 : rng() % 40000);
    const HandOffLimits limits{1 + rng() % 60, 1 + rng() % 6000, 1 + rng() % 3};
    for (const bool fCrLf : {false, true}) {
      for (const bool fHex : {false, true}) {
        for (const size_t cchMax : {size_t{532}, size_t{75}, size_t{10}, size_t{1}}) {
          SCOPED_TRACE(testing::Message() << "file " << file << " of " << bytes.size() << " bytes, CR/LF " << fCrLf
                                          << " Hex " << fHex << " cut " << cchMax << " block " << limits.cEntriesPerBlock
                                          << "/" << limits.cbTextPerBlock);
          const HandOffForm form{fCrLf, fHex, 5, cchMax};
          const std::vector<ModelBlock> expected = ModelBlocks(EngineListing(bytes, form), fHex, limits);
          TempStream stream(bytes);
          EntryHandOff handOff(stream.get(), form, limits);
          std::unique_ptr<EntryBlock> block;
          size_t iBlock = 0;
          for (; handOff.Next(block, nullptr) == EntryHandOff::Take::Block; ++iBlock) {
            ASSERT_LT(iBlock, expected.size()) << "more blocks than copying gives";
            const ModelBlock& model = expected[iBlock];
            ASSERT_EQ(block->Count(), model.entries.size()) << "block " << iBlock;
            for (size_t i = 0; i < block->Count(); ++i) {
              ASSERT_EQ((Entry{block->Text(i), block->Selected(i)}), model.entries[i]) << "block " << iBlock << " entry " << i;
              if (i > 0) {
                ASSERT_EQ(block->Text(i), block->Text(i - 1) + std::strlen(block->Text(i - 1)) + 1)
                    << "block " << iBlock << " entry " << i << " does not follow the one before";
              }
            }
            EXPECT_EQ(block->TextBytes(), model.cbText) << "block " << iBlock;
          }
          EXPECT_EQ(iBlock, expected.size());
          EXPECT_EQ(handOff.Result().status, ListingStatus::Complete);
        }
      }
    }
  }
}

// A worker waiting for room in a full queue ends at Stop; a deadline that passes without a
// block answers TimedOut only while the worker still runs.
TEST(EntryHandOff, StopEndsAWaitingWorkerAndKeepsNothingQueued) {
  const std::string bytes(68 * 10000, 'x');
  TempStream stream(bytes);
  EntryHandOff handOff(stream.get(), HandOffForm{false, false, 5, 532}, HandOffLimits{10, 1 << 20, 1});
  std::unique_ptr<EntryBlock> block;
  ASSERT_EQ(handOff.Next(block, nullptr), EntryHandOff::Take::Block);
  ASSERT_EQ(handOff.Next(block, nullptr), EntryHandOff::Take::Block);
  EXPECT_LT(handOff.BytesRead(), bytes.size()) << "the worker runs at most a block or two ahead";
  handOff.Stop();
  EXPECT_EQ(handOff.Next(block, nullptr), EntryHandOff::Take::Finished);
  EXPECT_EQ(handOff.Result().status, ListingStatus::Stopped);
  const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  EXPECT_EQ(handOff.Next(block, &past), EntryHandOff::Take::Finished);
}

// A stream that fails at once: no block, and the engine's read error.
TEST(EntryHandOff, ReadErrorComesThrough) {
  FILE* file = std::fopen("/proc/self/mem", "rb");
  if (file == nullptr) GTEST_SKIP() << "no memory file";
  {
    EntryHandOff handOff(file, HandOffForm{true, true, 5, 532}, HandOffLimits{4, 1 << 20, 2});
    std::unique_ptr<EntryBlock> block;
    EXPECT_EQ(handOff.Next(block, nullptr), EntryHandOff::Take::Finished);
    EXPECT_EQ(handOff.Result().status, ListingStatus::ReadError);
    EXPECT_NE(handOff.Result().error, 0);
  }
  std::fclose(file);
}

}  // namespace
