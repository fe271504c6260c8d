// Eight or sixteen bytes at a time: the hex digits, the NUL-to-space step and the short copies
// of the listing's hot loop, without per-byte branches and, but for one gathering of lanes,
// without machine intrinsics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_lanes {

// v with byte value b in every byte.
constexpr uint64_t Each(uint8_t b) { return 0x0101010101010101ull * b; }

inline uint64_t Load(const unsigned char* pb) {
  uint64_t v;
  std::memcpy(&v, pb, sizeof v);
  return v;
}

inline void Store(char* pch, uint64_t v) { std::memcpy(pch, &v, sizeof v); }

// Every byte a value 0..15 in, its upper-case hex digit out. No sum leaves its byte:
// the largest is 15 + 6 before the test and 15 + '0' + 7 after.
constexpr uint64_t HexDigits(uint64_t nibbles) {
  const uint64_t letter = ((nibbles + Each(6)) & Each(0x10)) >> 4;  // 1 where 10..15
  return nibbles + Each('0') + letter * 7;
}

// The first hex digit of every byte.
constexpr uint64_t ZoneDigits(uint64_t v) { return HexDigits((v >> 4) & Each(0x0F)); }
// The second hex digit of every byte.
constexpr uint64_t NumericDigits(uint64_t v) { return HexDigits(v & Each(0x0F)); }

// Every zero byte replaced by a space. The zero test is exact: adding 0x7F to the low
// seven bits sets the top bit of every byte that is not zero, and no carry crosses.
constexpr uint64_t NulToSpace(uint64_t v) {
  const uint64_t nonZero = ((v & Each(0x7F)) + Each(0x7F)) | v;
  const uint64_t zeroTop = ~nonZero & Each(0x80);
  return v | (zeroTop >> 2);  // 0x80 >> 2 is 0x20, the space
}

// Sixteen bytes at a time in a vector of the compiler's own (GNU vector extensions, which
// GCC and Clang lower to the machine's vector instructions, SSE2 on every x86-64), with the
// same results byte for byte as the word functions above.
using Lanes16 = uint8_t __attribute__((vector_size(16)));

inline Lanes16 Load16(const unsigned char* pb) {
  Lanes16 v;
  std::memcpy(&v, pb, sizeof v);
  return v;
}

inline void Store16(char* pch, Lanes16 v) { std::memcpy(pch, &v, sizeof v); }

// Every byte a value 0..15 in, its upper-case hex digit out. A lane comparison gives 0xFF
// where true, so masking it with 7 adds the step from '9' + 1 to 'A'.
// The comparison is of signed lanes (nibbles fit), which every vector unit has.
inline Lanes16 HexDigits16(Lanes16 nibbles) {
  using Signed16 = int8_t __attribute__((vector_size(16)));
  const Lanes16 letter = reinterpret_cast<Lanes16>(reinterpret_cast<Signed16>(nibbles) > 9) & 7;
  return nibbles + '0' + letter;
}

// The high nibbles come down by a shift of whole words, which every vector unit has (a shift
// of byte lanes is made lane by lane), and a mask of the bits the next byte shifted in.
inline Lanes16 ZoneDigits16(Lanes16 v) {
  using Words16 = uint64_t __attribute__((vector_size(16)));
  return HexDigits16(reinterpret_cast<Lanes16>(reinterpret_cast<Words16>(v) >> 4) & 0x0F);
}
inline Lanes16 NumericDigits16(Lanes16 v) { return HexDigits16(v & 0x0F); }

// The lanes of a comparison's result (0xFF or 0 each) as bits, lane i in bit i, in words:
// each word's top bits come down to one byte by a multiplication. The factor puts the top bit
// of byte j at bit 56 + j, and no two products share a bit, so nothing carries.
inline uint32_t LaneBitsByWords16(Lanes16 m) {
  using Words16 = uint64_t __attribute__((vector_size(16)));
  constexpr uint64_t kGather = 0x0102040810204080ull;
  const Words16 tops = (reinterpret_cast<Words16>(m) >> 7) & Each(0x01);
  return static_cast<uint32_t>((tops[0] * kGather) >> 56) |
         static_cast<uint32_t>((tops[1] * kGather) >> 56) << 8;
}

// LaneBitsByWords16 by the vector unit's own gathering of the lanes' top bits where there is
// one: a single instruction, where the listing's text scan asks once per sixteen bytes.
inline uint32_t LaneBits16(Lanes16 m) {
#if defined(__SSE2__)
  using Chars16 = char __attribute__((vector_size(16)));
  return static_cast<uint32_t>(__builtin_ia32_pmovmskb128(reinterpret_cast<Chars16>(m)));
#else
  return LaneBitsByWords16(m);
#endif
}

// Sixteen bytes of which only the first n (< 16) are read from pb; the others are zero.
inline Lanes16 LoadShort16(const unsigned char* pb, size_t n) {
  Lanes16 v{};
  std::memcpy(&v, pb, n);
  return v;
}

inline Lanes16 NulToSpace16(Lanes16 v) {
  const Lanes16 zero = static_cast<Lanes16>(v == 0);
  return v | (zero & ' ');
}

// Copies n bytes between ranges that do not overlap, touching no byte outside either: whole
// 16-byte moves, the last one overlapping the one before, or two overlapping moves of the
// largest width that fits. A few instructions for the short runs the listing copies once per
// entry, where a call of the library's copy costs several times as much.
inline void Copy(char* pDst, const char* pSrc, size_t n) {
  if (n >= 16) {
    for (size_t i = 0; i + 16 < n; i += 16) std::memcpy(pDst + i, pSrc + i, 16);
    std::memcpy(pDst + n - 16, pSrc + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(pDst, pSrc, 8);
    std::memcpy(pDst + n - 8, pSrc + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(pDst, pSrc, 4);
    std::memcpy(pDst + n - 4, pSrc + n - 4, 4);
  } else if (n > 0) {
    // One, two or three bytes: the first, the middle and the last cover them all.
    pDst[0] = pSrc[0];
    pDst[n / 2] = pSrc[n / 2];
    pDst[n - 1] = pSrc[n - 1];
  }
}

// Writes the n bytes at pb to pch with every NUL made a space, sixteen at a time where n
// allows (the last sixteen overlapping those before), then eight, then one.
inline void NulToSpaceRun(char* pch, const unsigned char* pb, size_t n) {
  size_t i = 0;
#pragma GCC unroll 4
  for (; i + 16 <= n; i += 16) Store16(pch + i, NulToSpace16(Load16(pb + i)));
  if (i < n && n >= 16) {
    Store16(pch + n - 16, NulToSpace16(Load16(pb + n - 16)));
    return;
  }
  for (; i + 8 <= n; i += 8) Store(pch + i, NulToSpace(Load(pb + i)));
  for (; i < n; ++i) pch[i] = pb[i] != 0 ? static_cast<char>(pb[i]) : ' ';
}

}  // namespace byte_lanes
