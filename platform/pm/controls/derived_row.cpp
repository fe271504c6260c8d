// Derived rows: producing a hex digit row from its line and parameters, and finding the
// parameters of a row that arrives as text. Pure functions over views and buffers.
#include "platform/pm/controls/derived_row.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace pm {
namespace {

// The hex digit a byte gives in a zone (first digit) or numeric (second digit) row.
constexpr std::array<char, 256> MakeDigits(bool numeric) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = kHex[numeric ? (b & 0x0F) : (b >> 4)];
  return table;
}
constexpr std::array<char, 256> kZone = MakeDigits(false);
constexpr std::array<char, 256> kNumeric = MakeDigits(true);

// The digit a NUL byte gives in either row.
constexpr char kNulDigit = '0';

constexpr uint64_t kLanes = 0x0101010101010101ULL;

// Sixteen bytes as one vector; the compiler maps its operations to the machine's vector
// instructions where there are such, and to word operations elsewhere.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

// Whether any lane of a comparison's result is set.
template <class V>
[[gnu::always_inline]] inline bool AnyLane(const V& v) {
  uint64_t words[sizeof(V) / 8];
  std::memcpy(words, &v, sizeof(V));
  uint64_t any = 0;
  for (const uint64_t w : words) any |= w;
  return any != 0;
}

// Thirty-two bytes, for machines whose vector unit takes them at once; elsewhere the
// compiler splits each operation in two.
using Bytes32 = uint8_t __attribute__((vector_size(32)));

// The same bytes as signed lanes, whose comparisons every vector unit has, and as words,
// whose shifts every vector unit has (a shift of byte lanes may be done lane by lane).
template <size_t kBytes>
struct LaneTypes;
template <>
struct LaneTypes<16> {
  using Signed = int8_t __attribute__((vector_size(16)));
  using Words = uint64_t __attribute__((vector_size(16)));
};
template <>
struct LaneTypes<32> {
  using Signed = int8_t __attribute__((vector_size(32)));
  using Words = uint64_t __attribute__((vector_size(32)));
};
template <class V>
using SignedLanes = typename LaneTypes<sizeof(V)>::Signed;
template <class V>
using WordLanes = typename LaneTypes<sizeof(V)>::Words;

// The digits of a vector of bytes: the second (numeric) hex digit or the first (zone).
// Vectors pass by reference: a 32-byte vector passed by value would take another calling
// convention with and without the wide vector unit.
template <bool kNumeric, class V>
[[gnu::always_inline]] inline void PutDigitsOf(const V& v, V& digits) {
  const V nibbles = kNumeric ? v : reinterpret_cast<V>(reinterpret_cast<WordLanes<V>>(v) >> 4);
  const SignedLanes<V> x = reinterpret_cast<SignedLanes<V>>(nibbles & 0x0F);
  digits = reinterpret_cast<V>(x + '0' + ((x > 9) & 7));
}

Bytes16 DigitsOf(Bytes16 v, bool numeric) {
  Bytes16 digits;
  if (numeric) {
    PutDigitsOf<true>(v, digits);
  } else {
    PutDigitsOf<false>(v, digits);
  }
  return digits;
}

Bytes16 SixteenDigits(const unsigned char* src, bool numeric) {
  Bytes16 v;
  std::memcpy(&v, src, 16);
  return DigitsOf(v, numeric);
}

// Writes the digits of the n bytes at src to dst.
void PutDigits(const unsigned char* src, char* dst, size_t n, bool numeric) {
  if (n < 16) {
    const char* table = numeric ? kNumeric.data() : kZone.data();
    for (size_t i = 0; i < n; ++i) dst[i] = table[src[i]];
    return;
  }
  for (size_t i = 0;; i += 16) {
    // The last sixteen once more, overlapping digits already written with the same ones.
    if (i + 16 > n) i = n - 16;
    const Bytes16 d = SixteenDigits(src + i, numeric);
    std::memcpy(dst + i, &d, 16);
    if (i + 16 == n) return;
  }
}

// The number of blanks in text, sixteen characters at a time.
size_t CountBlanks(std::string_view text) {
  size_t count = 0;
  size_t i = 0;
  while (i + 16 <= text.size()) {
    // Lanes count up to 255 before they are summed.
    Bytes16 lanes = {};
    for (size_t k = 0; k < 255 && i + 16 <= text.size(); ++k, i += 16) {
      Bytes16 v;
      std::memcpy(&v, text.data() + i, 16);
      lanes -= reinterpret_cast<Bytes16>(v == ' ');
    }
    for (int lane = 0; lane < 16; ++lane) count += lanes[lane];
  }
  for (; i < text.size(); ++i) count += text[i] == ' ';
  return count;
}

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Calls visit(i) for every source position the mask marks, in ascending order.
template <typename Visit>
void ForEachNul(const NulMask& mask, std::string_view source, Visit visit) {
  switch (mask.mode) {
    case NulMaskMode::kNone:
      return;
    case NulMaskMode::kAllBlanks:
      // Blanks are few in most lines: the library's search skips the rest quickly.
      for (size_t i = source.find(' '); i != std::string_view::npos; i = source.find(' ', i + 1)) visit(i);
      return;
    case NulMaskMode::kList: {
      const uint8_t* p = mask.bytes;
      const uint32_t count = GetVarint(p);
      size_t at = 0;
      for (uint32_t k = 0; k < count; ++k) {
        at += GetVarint(p);
        if (at < source.size()) visit(at);
      }
      return;
    }
    case NulMaskMode::kBitmap: {
      const uint8_t* p = mask.bytes;
      const uint32_t bytes = GetVarint(p);
      for (size_t i = 0; i < source.size() && i / 8 < bytes; ++i) {
        if ((p[i / 8] >> (i % 8)) & 1) visit(i);
      }
      return;
    }
  }
}

// Whether the row is blank from `from` to `to`, but for the geometry's marker there.
inline bool BlanksAround(const RowGeometry& g, std::string_view row, size_t from, size_t to) {
  const size_t marker = g.hasMarker ? g.markerCol : SIZE_MAX;
  // The usual start of a row (a marker and a few blanks within the first sixteen
  // characters) at once: lanes below `to` must hold what the row's start should.
  if (from == 0 && to <= 16 && row.size() >= 16) {
    Bytes16 have;
    std::memcpy(&have, row.data(), 16);
    Bytes16 want = Bytes16{} + ' ';
    Bytes16 lane;
    for (int k = 0; k < 16; ++k) lane[k] = static_cast<uint8_t>(k);
    if (marker < 16) want[marker] = static_cast<uint8_t>(g.marker);
    const Bytes16 off = reinterpret_cast<Bytes16>(have != want) & reinterpret_cast<Bytes16>(lane < static_cast<uint8_t>(to));
    return !AnyLane(off);
  }
  size_t i = from;
  auto wordBlank = [&](size_t at) {
    uint64_t v;
    std::memcpy(&v, row.data() + at, 8);
    return v == kLanes * ' ';
  };
  for (; i + 8 <= to; i += 8) {
    if (marker >= i && marker < i + 8) break;
    if (!wordBlank(i)) return false;
  }
  for (; i < to; ++i) {
    if (row[i] != (i == marker ? g.marker : ' ')) return false;
  }
  return true;
}

// A vector of digits of a line's bytes compared with as many of a row: the lanes that
// differ, and those among them that differ for another reason than a NUL (the line shows a
// blank there and the row has '0').
template <bool kNumeric, class V>
[[gnu::always_inline]] inline void CompareGroup(const unsigned char* src, const char* digits, V& differ, V& wrong) {
  V have;
  V from;
  std::memcpy(&from, src, sizeof(V));
  std::memcpy(&have, digits, sizeof(V));
  V want;
  PutDigitsOf<kNumeric>(from, want);
  differ = reinterpret_cast<V>(want != have);
  const V nul = reinterpret_cast<V>(have == kNulDigit) & reinterpret_cast<V>(from == ' ');
  wrong = differ & ~nul;
}

// Compares n >= sizeof(V) digits a vector at a time, gathering the lanes and testing them
// once at the end; the last vector overlaps digits already compared, which gathered lanes
// do not mind. Kept apart from the positions of NULs, which only some rows have.
template <bool kNumeric, class V>
[[gnu::always_inline]] inline RowMatch CheckLanes(const unsigned char* src, const char* digits, size_t n) {
  V differ = {};
  V wrong = {};
  const size_t last = n - sizeof(V);
  for (size_t i = 0;; i += sizeof(V)) {
    if (i > last) i = last;
    V d;
    V w;
    CompareGroup<kNumeric>(src + i, digits + i, d, w);
    differ |= d;
    wrong |= w;
    if (i == last) break;
  }
  if (AnyLane(wrong)) return RowMatch::kNo;
  return AnyLane(differ) ? RowMatch::kWithNuls : RowMatch::kExact;
}

// CheckLanes for n >= 16 digits in the widest vectors the machine has; the program carries
// a version for processors with 256-bit vector units and one for any other.
__attribute__((target_clones("avx2", "default"))) RowMatch CheckRowLanes(const unsigned char* src,
                                                                         const char* digits, size_t n,
                                                                         bool numeric) {
  if (n >= 32) {
    return numeric ? CheckLanes<true, Bytes32>(src, digits, n) : CheckLanes<false, Bytes32>(src, digits, n);
  }
  return numeric ? CheckLanes<true, Bytes16>(src, digits, n) : CheckLanes<false, Bytes16>(src, digits, n);
}

// The constants of the whole-row comparison, every lane alike.
struct alignas(32) WholeRowConstants {
  Bytes32 lowNibble;   // 0x0F.
  Bytes32 nine;        // 9: nibbles above it are letters.
  Bytes32 toLetters;   // From '9' + 1 to 'A'.
  Bytes32 zero;        // '0', also a NUL's digit.
  Bytes32 blank;       // ' '.
};
constexpr WholeRowConstants kWholeRowConstants = {
    Bytes32{} + 0x0F, Bytes32{} + 9, Bytes32{} + ('A' - '0' - 10), Bytes32{} + '0', Bytes32{} + ' '};

// PutDigitsOf for 32 bytes, with its constants read from `k`.
template <bool kNumeric>
[[gnu::always_inline]] inline void DigitsOf32(const Bytes32& v, const WholeRowConstants* k, Bytes32& digits) {
  using Signed = SignedLanes<Bytes32>;
  const Bytes32 nibbles = kNumeric ? v : reinterpret_cast<Bytes32>(reinterpret_cast<WordLanes<Bytes32>>(v) >> 4);
  const Bytes32 x = nibbles & k->lowNibble;
  const Bytes32 letter = reinterpret_cast<Bytes32>(reinterpret_cast<Signed>(x) > reinterpret_cast<Signed>(k->nine));
  digits = x + k->zero + (letter & k->toLetters);
}

// A whole row compared with the row g makes, in vectors of 32 columns: the first 32 columns
// for the blanks and the marker before the digits (as the plan has them), then the digits
// from digitCol on (the last vector overlapping digits already compared). source[i] is the
// byte behind digit i (column digitCol + i). The digits run from digitCol <= 32 to the row's
// end, g.length >= digitCol + 32, and the marker stands before them.
template <bool kNumeric>
[[gnu::always_inline]] inline RowMatch CheckWholeRow(const QuickRowPlan& plan, const unsigned char* source,
                                                     const char* row) {
  using V = Bytes32;
  const RowGeometry& g = plan.geometry;
  // The constants are read from memory as operands: the compiler would otherwise spread each
  // byte over a vector anew, several instructions each, on every call.
  const WholeRowConstants* k = &kWholeRowConstants;
  asm("" : "+r"(k));
  V have;
  V front;
  V beforeDigits;
  std::memcpy(&have, row, sizeof(V));
  std::memcpy(&front, plan.front, sizeof(V));
  std::memcpy(&beforeDigits, plan.beforeDigits, sizeof(V));
  V wrong = reinterpret_cast<V>(front != have) & beforeDigits;
  V differ = V{};
  const size_t last = g.length - sizeof(V);
  for (size_t c = g.digitCol;; c += sizeof(V)) {
    if (c > last) c = last;
    V from;
    V digits;
    std::memcpy(&have, row + c, sizeof(V));
    std::memcpy(&from, source + (c - g.digitCol), sizeof(V));
    DigitsOf32<kNumeric>(from, k, digits);
    const V d = reinterpret_cast<V>(digits != have);
    const V nulDigit = reinterpret_cast<V>(have == k->zero);
    const V blankSource = reinterpret_cast<V>(from == k->blank);
    differ |= d;
    wrong |= d & ~(nulDigit & blankSource);
    if (c == last) break;
  }
  // Most rows are exact: one test answers them.
  if (!AnyLane(wrong | differ)) return RowMatch::kExact;
  return AnyLane(wrong) ? RowMatch::kNo : RowMatch::kWithNuls;
}

// Bit k set for every byte k of w whose top bit is set (lanes of a comparison are all ones or
// all zeros): the top bits brought down to the byte's bottom, then gathered by one product.
inline uint32_t LaneBits(uint64_t w) {
  return static_cast<uint32_t>((((w & 0x8080808080808080ULL) >> 7) * 0x0102040810204080ULL) >> 56);
}

// The NUL positions of a row that CheckLanes found to have some, once each, from the groups
// of sixteen that differ.
template <bool kNumeric>
void FindNuls(const unsigned char* src, const char* digits, size_t n, std::vector<uint16_t>& nulPositions) {
  for (size_t i = 0; i < n; i += 16) {
    const size_t at = std::min(i, n - 16);
    Bytes16 d;
    Bytes16 w;
    CompareGroup<kNumeric, Bytes16>(src + at, digits + at, d, w);
    uint64_t words[2];
    std::memcpy(words, &d, sizeof words);
    // One bit per lane that differs; lanes before i were the group before's (the last group
    // overlaps it).
    uint32_t lanes = (LaneBits(words[0]) | (LaneBits(words[1]) << 8)) & (~0u << (i - at));
    for (; lanes != 0; lanes &= lanes - 1) {
      nulPositions.push_back(static_cast<uint16_t>(at + static_cast<size_t>(__builtin_ctz(lanes))));
    }
  }
}

// The NUL positions of n digits known to be a row's with NULs among them: the digits that
// differ from the bytes' (each is a NUL's '0' under a blank).
void CollectNuls(const RowGeometry& g, const unsigned char* src, const char* digits, size_t n,
                 std::vector<uint16_t>& nulPositions) {
  if (n < 16) {
    const char* table = g.numeric ? kNumeric.data() : kZone.data();
    for (size_t i = 0; i < n; ++i) {
      if (digits[i] != table[src[i]]) nulPositions.push_back(static_cast<uint16_t>(i));
    }
  } else if (g.numeric) {
    FindNuls<true>(src, digits, n, nulPositions);
  } else {
    FindNuls<false>(src, digits, n, nulPositions);
  }
}

}  // namespace

size_t PutVarint(uint8_t* out, uint32_t value) {
  size_t n = 0;
  while (value >= 0x80) {
    out[n++] = static_cast<uint8_t>(value | 0x80);
    value >>= 7;
  }
  out[n++] = static_cast<uint8_t>(value);
  return n;
}

uint32_t GetVarint(const uint8_t*& p) {
  uint32_t value = 0;
  int shift = 0;
  while (*p & 0x80) {
    value |= static_cast<uint32_t>(*p++ & 0x7F) << shift;
    shift += 7;
  }
  value |= static_cast<uint32_t>(*p++) << shift;
  return value;
}

void ExpandRow(const RowGeometry& g, std::string_view line, const NulMask& mask, char* out) {
  std::memset(out, ' ', g.length);
  const size_t n = DigitCount(g, line.size());
  const unsigned char* src = reinterpret_cast<const unsigned char*>(line.data()) + g.sourceStart;
  char* dst = out + g.digitCol;
  PutDigits(src, dst, n, g.numeric);
  if (mask.mode != NulMaskMode::kNone) {
    ForEachNul(mask, line.substr(g.sourceStart, n), [dst](size_t i) { dst[i] = kNulDigit; });
  }
  if (g.hasMarker) out[g.markerCol] = g.marker;
}

QuickRowPlan MakeQuickRowPlan(const RowGeometry& g) {
  QuickRowPlan plan;
  plan.geometry = g;
  plan.laidOut = g.digitCol <= 32 && g.length >= g.digitCol + 32 && !(g.hasMarker && g.markerCol >= g.digitCol);
  const size_t before = g.digitCol < 32 ? g.digitCol : 32;
  std::memset(plan.front, ' ', sizeof plan.front);
  if (g.hasMarker && g.markerCol < before) plan.front[g.markerCol] = static_cast<uint8_t>(g.marker);
  std::memset(plan.beforeDigits, 0xFF, before);
  return plan;
}

__attribute__((target_clones("avx2", "default"))) RowMatch QuickMatchRow(const QuickRowPlan& plan,
                                                                         std::string_view line, std::string_view row) {
  const RowGeometry& g = plan.geometry;
  if (row.size() != g.length) return RowMatch::kNo;
  if (!plan.laidOut || size_t{g.length} - g.digitCol + g.sourceStart > line.size()) return RowMatch::kUnknown;
  // The digits run to the row's end, and the line reaches as far right.
  const unsigned char* const source = reinterpret_cast<const unsigned char*>(line.data()) + g.sourceStart;
  return g.numeric ? CheckWholeRow<true>(plan, source, row.data()) : CheckWholeRow<false>(plan, source, row.data());
}

void NulPositionsOf(const RowGeometry& g, std::string_view line, std::string_view row,
                    std::vector<uint16_t>& nulPositions) {
  nulPositions.clear();
  const size_t n = DigitCount(g, line.size());
  const unsigned char* src = reinterpret_cast<const unsigned char*>(line.data()) + g.sourceStart;
  CollectNuls(g, src, row.data() + g.digitCol, n, nulPositions);
}

RowMatch MatchRow(const RowGeometry& g, std::string_view line, std::string_view row,
                  std::vector<uint16_t>& nulPositions) {
  nulPositions.clear();
  if (row.size() != g.length) return RowMatch::kNo;
  const size_t n = DigitCount(g, line.size());
  const size_t end = g.digitCol + n;
  if (g.hasMarker && g.markerCol >= g.digitCol && g.markerCol < end) return RowMatch::kUnknown;
  if (g.hasMarker && row[g.markerCol] != g.marker) return RowMatch::kNo;
  // Everything outside the digits is blank but the marker.
  if (!BlanksAround(g, row, 0, g.digitCol) || !BlanksAround(g, row, end, g.length)) return RowMatch::kNo;
  const unsigned char* src = reinterpret_cast<const unsigned char*>(line.data()) + g.sourceStart;
  const char* digits = row.data() + g.digitCol;
  // Long rows are compared a lane at a time: most are exact.
  if (n >= 16) {
    const RowMatch match = CheckRowLanes(src, digits, n, g.numeric);
    if (match == RowMatch::kWithNuls) CollectNuls(g, src, digits, n, nulPositions);
    return match;
  }
  // A differing digit is a NUL's when the line shows a blank there and the row has '0'.
  const char* table = g.numeric ? kNumeric.data() : kZone.data();
  for (size_t i = 0; i < n; ++i) {
    if (digits[i] == table[src[i]]) continue;
    if (digits[i] != kNulDigit || src[i] != ' ') return RowMatch::kNo;
    nulPositions.push_back(static_cast<uint16_t>(i));
  }
  return nulPositions.empty() ? RowMatch::kExact : RowMatch::kWithNuls;
}

bool AnalyseRow(std::string_view row, std::string_view line, RowGeometry& g, std::vector<uint16_t>& nulPositions) {
  nulPositions.clear();
  // A derived row always starts with a blank: its digits begin at column 1 or later.
  if (row.size() < 2 || row[0] != ' ' || row.size() > UINT16_MAX) return false;
  // The digits come from the line's text, which starts after the line number's blank.
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos || blank + 1 > UINT16_MAX) return false;
  const size_t first = row.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  RowGeometry found;
  found.length = static_cast<uint16_t>(row.size());
  found.sourceStart = static_cast<uint16_t>(blank + 1);
  if (IsUpperHexDigit(row[first])) {
    found.digitCol = static_cast<uint16_t>(first);
  } else {
    found.hasMarker = true;
    found.marker = row[first];
    found.markerCol = static_cast<uint16_t>(first);
    const size_t digits = row.find_first_not_of(' ', first + 1);
    found.digitCol = static_cast<uint16_t>(digits == std::string_view::npos ? row.size() : digits);
  }
  const size_t n = DigitCount(found, line.size());
  const std::string_view source = line.substr(found.sourceStart, n);
  const std::string_view digits = row.substr(found.digitCol, n);
  // The marker tells the kind; a row without one is tried as both.
  const bool numericFirst = found.hasMarker && found.marker == 'n';
  for (const bool numeric : {numericFirst, !numericFirst}) {
    const char* table = numeric ? kNumeric.data() : kZone.data();
    nulPositions.clear();
    bool fits = true;
    for (size_t i = 0; i < n && fits; ++i) {
      const unsigned char c = static_cast<unsigned char>(source[i]);
      if (digits[i] == table[c]) continue;
      if (c == ' ' && digits[i] == kNulDigit) {
        nulPositions.push_back(static_cast<uint16_t>(i));
      } else {
        fits = false;
      }
    }
    if (fits) {
      found.numeric = numeric;
      g = found;
      return true;
    }
  }
  nulPositions.clear();
  return false;
}

namespace {

// Bytes of the varint of `value`.
size_t VarintBytes(uint32_t value) {
  size_t n = 1;
  for (; value >= 0x80; value >>= 7) ++n;
  return n;
}

// Longest digit run EncodeNulsOf takes in its bit sets; longer ones go the way of positions.
constexpr size_t kMaskBits = 2048;

// Appends `count` NUL positions (ascending, below n; forEach(visit) calls visit(at) for
// each) as the smaller of a list of gaps and a bitmap, the list when they are equal.
template <typename ForEach>
NulMaskMode WriteNulPositions(size_t count, size_t n, ForEach forEach, std::vector<uint8_t>& out) {
  size_t listBytes = VarintBytes(static_cast<uint32_t>(count));
  size_t previous = 0;
  forEach([&](size_t at) {
    listBytes += VarintBytes(static_cast<uint32_t>(at - previous));
    previous = at;
  });
  const size_t bitmapBytes = (n + 7) / 8;
  const size_t start = out.size();
  if (listBytes <= bitmapBytes + VarintBytes(static_cast<uint32_t>(bitmapBytes))) {
    out.resize(start + listBytes);
    uint8_t* p = out.data() + start;
    p += PutVarint(p, static_cast<uint32_t>(count));
    previous = 0;
    forEach([&](size_t at) {
      p += PutVarint(p, static_cast<uint32_t>(at - previous));
      previous = at;
    });
    return NulMaskMode::kList;
  }
  const size_t head = VarintBytes(static_cast<uint32_t>(bitmapBytes));
  out.resize(start + head + bitmapBytes);
  PutVarint(out.data() + start, static_cast<uint32_t>(bitmapBytes));
  uint8_t* const bits = out.data() + start + head;
  std::memset(bits, 0, bitmapBytes);
  forEach([bits](size_t at) { bits[at / 8] = static_cast<uint8_t>(bits[at / 8] | (1u << (at % 8))); });
  return NulMaskMode::kBitmap;
}

}  // namespace

NulMaskMode EncodeNulsOf(const RowGeometry& g, std::string_view line, std::string_view row,
                         std::vector<uint8_t>& out) {
  const size_t n = DigitCount(g, line.size());
  // A numeric row's digits of a NUL and of a blank are both '0': it never has NULs to tell.
  if (g.numeric || n == 0) return NulMaskMode::kNone;
  if (n < 16 || n > kMaskBits) {
    std::vector<uint16_t> positions;
    NulPositionsOf(g, line, row, positions);
    return EncodeNulMask(g, line, positions, out);
  }
  const unsigned char* src = reinterpret_cast<const unsigned char*>(line.data()) + g.sourceStart;
  const char* digits = row.data() + g.digitCol;
  // In a row that matches with NULs, a digit stands for a NUL exactly where the line has a
  // blank and the row '0'. Most such rows have a NUL under every blank: sixteen digits at a
  // time (the last sixteen overlapping), that is told first, without the positions.
  const auto group = [&](size_t at, Bytes16& isNul) {
    Bytes16 from;
    Bytes16 have;
    std::memcpy(&from, src + at, 16);
    std::memcpy(&have, digits + at, 16);
    const Bytes16 isBlank = reinterpret_cast<Bytes16>(from == ' ');
    isNul = isBlank & reinterpret_cast<Bytes16>(have == kNulDigit);
    return isBlank & ~isNul;
  };
  Bytes16 anyNul = {};
  Bytes16 blankNotNul = {};
  for (size_t i = 0;; i += 16) {
    const size_t at = std::min(i, n - 16);
    Bytes16 isNul;
    blankNotNul |= group(at, isNul);
    anyNul |= isNul;
    if (at + 16 == n) break;
  }
  if (!AnyLane(anyNul)) return NulMaskMode::kNone;
  if (!AnyLane(blankNotNul)) return NulMaskMode::kAllBlanks;
  // Some blanks are real: bit i of nul[] tells digit i.
  uint64_t nul[kMaskBits / 64];
  const size_t words = (n + 63) / 64;
  std::fill_n(nul, words, uint64_t{0});
  for (size_t i = 0;; i += 16) {
    const size_t at = std::min(i, n - 16);
    Bytes16 isNul;
    group(at, isNul);
    uint64_t z[2];
    std::memcpy(z, &isNul, sizeof z);
    const uint64_t bits = LaneBits(z[0]) | (LaneBits(z[1]) << 8);
    // The overlapping last group gives the same bits again.
    nul[at / 64] |= bits << (at % 64);
    if (at % 64 > 48) nul[at / 64 + 1] |= bits >> (64 - at % 64);
    if (at + 16 == n) break;
  }
  const auto forEach = [&](auto visit) {
    for (size_t w = 0; w < words; ++w) {
      for (uint64_t bits = nul[w]; bits != 0; bits &= bits - 1) {
        visit(w * 64 + static_cast<size_t>(__builtin_ctzll(bits)));
      }
    }
  };
  size_t count = 0;
  forEach([&count](size_t) { ++count; });
  return WriteNulPositions(count, n, forEach, out);
}

NulMaskMode EncodeNulMask(const RowGeometry& g, std::string_view line, const std::vector<uint16_t>& nulPositions,
                          std::vector<uint8_t>& out) {
  if (nulPositions.empty()) return NulMaskMode::kNone;
  const size_t n = DigitCount(g, line.size());
  const std::string_view source = line.substr(g.sourceStart, n);
  if (CountBlanks(source) == nulPositions.size()) return NulMaskMode::kAllBlanks;
  const auto forEach = [&nulPositions](auto visit) {
    for (const uint16_t at : nulPositions) visit(at);
  };
  return WriteNulPositions(nulPositions.size(), n, forEach, out);
}

size_t NulMaskBytes(const NulMask& mask) {
  const uint8_t* p = mask.bytes;
  switch (mask.mode) {
    case NulMaskMode::kNone:
    case NulMaskMode::kAllBlanks:
      return 0;
    case NulMaskMode::kList: {
      const uint32_t count = GetVarint(p);
      for (uint32_t k = 0; k < count; ++k) GetVarint(p);
      return static_cast<size_t>(p - mask.bytes);
    }
    case NulMaskMode::kBitmap: {
      const uint32_t bytes = GetVarint(p);
      return static_cast<size_t>(p - mask.bytes) + bytes;
    }
  }
  return 0;
}

}  // namespace pm
