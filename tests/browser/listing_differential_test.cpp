// The engine against the plain model of the listing rules, on adversarial and random
// inputs in all four mode combinations, with reads of many sizes and several columns: both
// the entries it hands out as views and those it writes in place into a sink's rooms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/browser/listing_inputs.h"
#include "tests/browser/listing_test_support.h"

namespace {

struct Mode {
  bool fCrLf;
  bool fHex;
};
constexpr Mode kModes[] = {{false, false}, {false, true}, {true, false}, {true, true}};

// Compares without printing megabytes of entries on a mismatch: the first differing
// entry and the counts are enough to find the fault.
void ExpectSameListing(const std::vector<reference::Entry>& actual,
                       const std::vector<reference::Entry>& expected) {
  const size_t n = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    ASSERT_EQ(actual[i], expected[i]) << "entry " << i;
  }
  ASSERT_EQ(actual.size(), expected.size());
}

TEST(ListingDifferential, SmallInputsAllModesReadSizesAndColumns) {
  for (const auto& input : listing_inputs::SmallInputs(1)) {
    for (const Mode mode : kModes) {
      for (const ULONG col : {5UL, 0UL, 13UL, 505UL}) {
        if (!mode.fHex && col != 5) continue;  // the column only matters with Hex on
        const auto expected = reference::Listing(input.bytes, mode.fCrLf, mode.fHex, col);
        for (const size_t cbChunk : {SIZE_MAX, size_t{1}, size_t{7}, size_t{68}, size_t{499}}) {
          SCOPED_TRACE(input.name + (mode.fCrLf ? " text" : " record") +
                       (mode.fHex ? " hex" : "") + " column " + std::to_string(col) +
                       " read " + std::to_string(cbChunk));
          ExpectSameListing(ListBytes(input.bytes, mode.fCrLf, mode.fHex, col, cbChunk), expected);
          ExpectSameListing(ListBytesInRooms(input.bytes, mode.fCrLf, mode.fHex, col, cbChunk), expected);
        }
      }
    }
  }
}

TEST(ListingDifferential, LargeInputsAcrossReadBlocks) {
  for (const auto& input : listing_inputs::LargeInputs(2)) {
    for (const Mode mode : kModes) {
      const auto expected = reference::Listing(input.bytes, mode.fCrLf, mode.fHex, 5);
      for (const size_t cbChunk : {SIZE_MAX, size_t{4099}, size_t{65536 + 3}}) {
        SCOPED_TRACE(input.name + (mode.fCrLf ? " text" : " record") + (mode.fHex ? " hex" : "") +
                     " read " + std::to_string(cbChunk));
        ExpectSameListing(ListBytes(input.bytes, mode.fCrLf, mode.fHex, 5, cbChunk), expected);
        ExpectSameListing(ListBytesInRooms(input.bytes, mode.fCrLf, mode.fHex, 5, cbChunk), expected);
      }
    }
  }
}

}  // namespace
