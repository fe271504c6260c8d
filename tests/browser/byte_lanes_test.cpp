// The eight-byte lane steps against the per-byte rules, for every byte value in every
// lane, next to neighbours that would expose a carry from one lane into another.
#include <gtest/gtest.h>

#include "browser/byte_lanes.h"
#include "browser/hex_rows.h"

namespace {

TEST(ByteLanes, EveryValueInEveryLane) {
  for (const uint8_t neighbour : {0x00, 0x0F, 0x7F, 0x80, 0xFF}) {
    for (int lane = 0; lane < 8; ++lane) {
      for (int b = 0; b < 256; ++b) {
        unsigned char in[8];
        std::memset(in, neighbour, sizeof in);
        in[lane] = static_cast<unsigned char>(b);
        const uint64_t v = byte_lanes::Load(in);
        char zone[8], numeric[8], text[8];
        byte_lanes::Store(zone, byte_lanes::ZoneDigits(v));
        byte_lanes::Store(numeric, byte_lanes::NumericDigits(v));
        byte_lanes::Store(text, byte_lanes::NulToSpace(v));
        for (int i = 0; i < 8; ++i) {
          ASSERT_EQ(zone[i], kZoneDigit[in[i]]) << "byte " << b << " lane " << lane;
          ASSERT_EQ(numeric[i], kNumericDigit[in[i]]) << "byte " << b << " lane " << lane;
          ASSERT_EQ(static_cast<unsigned char>(text[i]), in[i] == 0 ? ' ' : in[i]);
        }
      }
    }
  }
}

}  // namespace
