// Test doubles for the listing engine: a sink that keeps every entry, beside the source over
// bytes in memory (memory_source.h).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "browser/listing.h"
#include "tests/browser/memory_source.h"
#include "tests/browser/reference_listing.h"

namespace reference {
// Shows an entry readably in failure messages, control bytes escaped.
inline void PrintTo(const Entry& entry, std::ostream* pOut) {
  *pOut << (entry.fSelected ? "[sel] \"" : "\"");
  for (const unsigned char c : entry.text) {
    if (c < 0x20 || c >= 0x7F) {
      char sz[8];
      std::snprintf(sz, sizeof sz, "\\x%02X", c);
      *pOut << sz;
    } else {
      *pOut << c;
    }
  }
  *pOut << '"';
}
}  // namespace reference

class CollectingSink final : public ListingSink {
 public:
  // Stops the listing after cStopAfter entries.
  explicit CollectingSink(size_t cStopAfter = SIZE_MAX) : cStopAfter_(cStopAfter) {}
  bool Entry(std::string_view text, bool fSelected) override {
    entries.push_back({std::string(text), fSelected});
    return entries.size() < cStopAfter_;
  }
  std::vector<reference::Entry> entries;

 private:
  size_t cStopAfter_;
};

// Lends the engine one room at a time, with guard bytes on both sides, and keeps what it
// wrote there as groups of entries. It checks the room contract as it goes: a group ends only
// after it began, lies in the room, each text ends in the NUL at
// its length and holds none before it, and nothing beyond the room changed. Stops the
// listing at the start of group cGroupsBeforeStop + 1, or at the end of that group when
// fStopAtEnd.
class RecordingRoomSink final : public EntryRoomSink {
 public:
  static constexpr size_t kGuard = 64;
  static constexpr char kPattern = '\xA5';

  explicit RecordingRoomSink(size_t cGroupsBeforeStop = SIZE_MAX, bool fStopAtEnd = false)
      : cGroupsBeforeStop_(cGroupsBeforeStop),
        fStopAtEnd_(fStopAtEnd),
        room_(kGuard + kCbGroupRoom + kGuard, kPattern) {}

  char* BeginGroup() override {
    EXPECT_FALSE(fOpen_) << "a group began inside another";
    ++cBegun;
    if (!fStopAtEnd_ && groups.size() >= cGroupsBeforeStop_) return nullptr;
    // What the last group wrote goes back to the pattern; refilling the whole room for every
    // group would cost a listing of a hundred thousand lines seconds.
    std::fill_n(room_.begin() + kGuard, cbLastGroup_, kPattern);
    cbLastGroup_ = 0;
    fOpen_ = true;
    return room_.data() + kGuard;
  }

  bool EndGroup(const WrittenGroup& written) override {
    EXPECT_TRUE(fOpen_) << "a group ended that never began";
    fOpen_ = false;
    const size_t cchs[] = {written.cchLine, written.cchRow, written.cchRow};
    std::vector<reference::Entry> group;
    const char* pch = room_.data() + kGuard;
    const char* const pEnd = pch + kCbGroupRoom;
    for (size_t i = 0; i < (written.fRows ? 3u : 1u); ++i) {
      const size_t cch = cchs[i];
      if (static_cast<size_t>(pEnd - pch) < cch + 1) {
        ADD_FAILURE() << "entry " << i << " of " << cch << " characters runs past the room";
        break;
      }
      const std::string_view text(pch, cch);
      if (text.find('\0') != std::string_view::npos) ADD_FAILURE() << "a NUL inside entry " << i;
      if (pch[cch] != '\0') ADD_FAILURE() << "entry " << i << " has no NUL at its end";
      group.push_back({std::string(text), i == 0 && written.fRows});
      pch += cch + 1;
    }
    const auto intact = [](auto first, auto last) {
      return std::all_of(first, last, [](char c) { return c == kPattern; });
    };
    if (!intact(room_.begin(), room_.begin() + kGuard)) ADD_FAILURE() << "written before the room";
    if (!intact(room_.end() - kGuard, room_.end())) ADD_FAILURE() << "written past the room";
    cbLastGroup_ = static_cast<size_t>(pch - (room_.data() + kGuard));
    groups.push_back(std::move(group));
    return !fStopAtEnd_ || groups.size() < cGroupsBeforeStop_;
  }

  // The entries of every group, in order.
  std::vector<reference::Entry> Entries() const {
    std::vector<reference::Entry> all;
    for (const auto& group : groups) all.insert(all.end(), group.begin(), group.end());
    return all;
  }

  std::vector<std::vector<reference::Entry>> groups;  // What each group held.
  size_t cBegun = 0;                                  // BeginGroup calls, the refused one included.

 private:
  size_t cGroupsBeforeStop_;  // Groups taken before the sink stops the listing.
  bool fStopAtEnd_;           // Stops at the end of the last group taken, not at the next start.
  std::vector<char> room_;    // The room between its guards.
  size_t cbLastGroup_ = 0;    // Bytes of the room the last group's entries took.
  bool fOpen_ = false;        // A group began and has not ended.
};

inline std::vector<reference::Entry> ListBytes(const std::string& bytes, bool fCrLf, bool fHex,
                                               unsigned long ulHexColumn = 5,
                                               size_t cbChunk = SIZE_MAX) {
  MemorySource source(bytes, cbChunk);
  CollectingSink sink;
  const ListingResult result = BuildListing(source, fCrLf, fHex, ulHexColumn, sink);
  EXPECT_EQ(result.status, ListingStatus::Complete);
  return sink.entries;
}

// The listing written in place into rooms: every group must be a selected line with its two
// rows (Hex) or an unselected line alone; returns the entries of all groups in order.
inline std::vector<reference::Entry> ListBytesInRooms(const std::string& bytes, bool fCrLf, bool fHex,
                                                      unsigned long ulHexColumn = 5, size_t cbChunk = SIZE_MAX) {
  MemorySource source(bytes, cbChunk);
  RecordingRoomSink sink;
  const ListingResult result = BuildListing(source, fCrLf, fHex, ulHexColumn, sink);
  EXPECT_EQ(result.status, ListingStatus::Complete);
  for (size_t i = 0; i < sink.groups.size(); ++i) {
    const auto& group = sink.groups[i];
    const bool fShape = fHex ? group.size() == 3 && group[0].fSelected && !group[1].fSelected && !group[2].fSelected
                             : group.size() == 1 && !group[0].fSelected;
    if (!fShape) {
      ADD_FAILURE() << "group " << i << " is not a line" << (fHex ? " with its two rows" : " alone");
      break;
    }
  }
  return sink.Entries();
}
