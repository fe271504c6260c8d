// The eight- and sixteen-byte lane steps against the per-byte rules, for every byte value in every
// lane, next to neighbours that would expose a carry from one lane into another.
#include <gtest/gtest.h>

#include "browser/byte_lanes.h"
#include "browser/hex_rows.h"

namespace {

TEST(ByteLanes, EveryValueInEveryLane) {
  for (const uint8_t neighbour : {0x00, 0x0F, 0x7F, 0x80, 0xFF}) {
    for (int lane = 0; lane < 16; ++lane) {
      for (int b = 0; b < 256; ++b) {
        unsigned char in[16];
        std::memset(in, neighbour, sizeof in);
        in[lane] = static_cast<unsigned char>(b);
        // Words over both halves, and the sixteen-byte vector over all.
        char zone[16], numeric[16], text[16];
        for (int half = 0; half < 16; half += 8) {
          const uint64_t v = byte_lanes::Load(in + half);
          byte_lanes::Store(zone + half, byte_lanes::ZoneDigits(v));
          byte_lanes::Store(numeric + half, byte_lanes::NumericDigits(v));
          byte_lanes::Store(text + half, byte_lanes::NulToSpace(v));
        }
        const byte_lanes::Lanes16 v16 = byte_lanes::Load16(in);
        char zone16[16], numeric16[16], text16[16];
        byte_lanes::Store16(zone16, byte_lanes::ZoneDigits16(v16));
        byte_lanes::Store16(numeric16, byte_lanes::NumericDigits16(v16));
        byte_lanes::Store16(text16, byte_lanes::NulToSpace16(v16));
        for (int i = 0; i < 16; ++i) {
          ASSERT_EQ(zone[i], kZoneDigit[in[i]]) << "byte " << b << " lane " << lane;
          ASSERT_EQ(numeric[i], kNumericDigit[in[i]]) << "byte " << b << " lane " << lane;
          ASSERT_EQ(static_cast<unsigned char>(text[i]), in[i] == 0 ? ' ' : in[i]);
          ASSERT_EQ(zone16[i], zone[i]) << "byte " << b << " lane " << lane;
          ASSERT_EQ(numeric16[i], numeric[i]) << "byte " << b << " lane " << lane;
          ASSERT_EQ(text16[i], text[i]) << "byte " << b << " lane " << lane;
        }
      }
    }
  }
}

// Every set of true lanes that a comparison can give, as bits, by the vector unit and by
// words; and a short load's lanes past those read are zero.
TEST(ByteLanes, LaneBitsOfEveryLaneSet) {
  for (uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
    unsigned char in[16];
    for (int i = 0; i < 16; ++i) in[i] = (bits >> i) & 1 ? 0x0A : static_cast<unsigned char>(0x8A + i);
    const byte_lanes::Lanes16 v = byte_lanes::Load16(in);
    const auto m = reinterpret_cast<byte_lanes::Lanes16>(v == 0x0A);
    ASSERT_EQ(byte_lanes::LaneBits16(m), bits);
    ASSERT_EQ(byte_lanes::LaneBitsByWords16(m), bits);
  }
  const unsigned char in[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (size_t n = 0; n < 16; ++n) {
    const byte_lanes::Lanes16 v = byte_lanes::LoadShort16(in, n);
    const auto zero = reinterpret_cast<byte_lanes::Lanes16>(v == 0);
    ASSERT_EQ(byte_lanes::LaneBits16(zero), 0xFFFFu & ~((1u << n) - 1)) << n << " bytes";
  }
}

}  // namespace
