// Item headers: below 0x80 a plain text of that length; 0x80 to 0x87 a plain text whose
// length's high bits are the low three and whose low byte follows; 0x88 to 0x8F a numbered
// line, whose text after the number follows, its length given as a long plain text's; 0x90
// a numbered line whose text after the number is as long as the last line's; 0xC0 and up a
// derived row.
#include "platform/pm/controls/item_codec.h"

#include <array>
#include <cassert>
#include <cstring>

namespace pm {
namespace {

constexpr uint8_t kLongPlain = 0x80;
// Bits of a derived row's header besides kFromSecondBit (made from prev[1], not prev[0]).
constexpr uint8_t kGeometryGiven = 0x02;  // A geometry follows; else the slot's is used.
constexpr int kMaskShift = 2;             // Two bits of NulMaskMode.
// Bits of a given geometry's flag byte.
constexpr uint8_t kNumericFlag = 0x01;
constexpr uint8_t kMarkerFlag = 0x02;

// LeadingNumber, inline where the store reads or writes a line.
[[gnu::always_inline]] inline LineNumber ReadNumber(const char* text, size_t length) {
  LineNumber number;
  if (length >= 8) {
    // Eight characters at once: a byte is a digit when, taken from '0', its high nibble is 0
    // and its low nibble plus 6 does not carry into the high one.
    uint64_t w;
    std::memcpy(&w, text, 8);
    const uint64_t x = w ^ 0x3030303030303030ULL;
    const uint64_t notDigit =
        (x & 0xF0F0F0F0F0F0F0F0ULL) | (((x & 0x0F0F0F0F0F0F0F0FULL) + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL);
    if (notDigit & 0xFF) return number;  // It does not start with a digit.
    if (notDigit != 0) {
      // Fewer than eight digits: their values, moved to the top bytes, are summed in pairs,
      // fours and eights by three products.
      const size_t digits = static_cast<size_t>(__builtin_ctzll(notDigit)) / 8;
      uint64_t v = x << (8 * (8 - digits));
      v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
      v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
      v = (v * 10000 + (v >> 32)) & 0x00000000FFFFFFFFULL;
      number.digits = digits;
      number.value = v;
      return number;
    }
  }
  const size_t limit = length < kMaxNumberDigits + 1 ? length : kMaxNumberDigits + 1;
  size_t i = 0;
  uint64_t value = 0;
  for (; i < limit && static_cast<unsigned char>(text[i] - '0') < 10; ++i) value = value * 10 + (text[i] - '0');
  if (i == 0 || i > kMaxNumberDigits) return number;
  number.digits = i;
  number.value = value;
  return number;
}

// Moves the walk past a line that starts with `number`; rows are made from the rest of its
// text, `restLength` characters at `restOffset` of the block.
void ShiftLine(BlockWalk& walk, uint32_t restOffset, size_t restLength, const LineNumber& number) {
  ShiftWalk(walk, {restOffset, static_cast<uint16_t>(restLength), true, true});
  walk.number = number;
  walk.lineRest = static_cast<uint16_t>(restLength);
}

// Writes `number` as exactly number.digits decimal digits, with leading zeros.
// Two digits a step, from a table of the hundred pairs: a search reads every line's text,
// and a division per digit would cost it more than the rest of the line.
void PutNumber(const LineNumber& number, char* out) {
  static constexpr auto kPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
      pairs[2 * i] = static_cast<char>('0' + i / 10);
      pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
  }();
  uint64_t v = number.value;
  size_t i = number.digits;
  for (; i >= 2; i -= 2) {
    std::memcpy(out + i - 2, kPairs.data() + 2 * (v % 100), 2);
    v /= 100;
  }
  if (i == 1) out[0] = static_cast<char>('0' + v);
}

// Copies n bytes of a line's text: whole 16-byte moves, the last overlapping the one before,
// take a line of tens of characters in a few instructions, where the library's copy costs a
// call and a choice by length.
void CopyText(char* to, const char* from, size_t n) {
  constexpr size_t kMove = 16;
  if (n < kMove) {
    std::memcpy(to, from, n);
    return;
  }
  for (size_t i = 0; i + kMove < n; i += kMove) std::memcpy(to + i, from + i, kMove);
  std::memcpy(to + n - kMove, from + n - kMove, kMove);
}

// Appends a geometry to `out` in its byte form.
void PutGeometry(const RowGeometry& g, std::vector<uint8_t>& out) {
  uint8_t bytes[2 + 4 * 3];
  size_t n = 0;
  bytes[n++] = static_cast<uint8_t>((g.numeric ? kNumericFlag : 0) | (g.hasMarker ? kMarkerFlag : 0));
  if (g.hasMarker) {
    bytes[n++] = static_cast<uint8_t>(g.marker);
    n += PutVarint(bytes + n, g.markerCol);
  }
  n += PutVarint(bytes + n, g.sourceStart);
  n += PutVarint(bytes + n, g.digitCol);
  n += PutVarint(bytes + n, g.length);
  out.insert(out.end(), bytes, bytes + n);
}

RowGeometry GetGeometry(const uint8_t*& p) {
  RowGeometry g;
  const uint8_t flags = *p++;
  g.numeric = (flags & kNumericFlag) != 0;
  g.hasMarker = (flags & kMarkerFlag) != 0;
  if (g.hasMarker) {
    g.marker = static_cast<char>(*p++);
    g.markerCol = static_cast<uint16_t>(GetVarint(p));
  }
  g.sourceStart = static_cast<uint16_t>(GetVarint(p));
  g.digitCol = static_cast<uint16_t>(GetVarint(p));
  g.length = static_cast<uint16_t>(GetVarint(p));
  return g;
}

}  // namespace

DecodedItem DecodeItem(const uint8_t* block, uint32_t offset, BlockWalk& walk) {
  const uint8_t* const start = block + offset;
  const uint8_t* p = start;
  DecodedItem item;
  const uint8_t head = *p++;
  if (IsPlainItem(head)) {
    item.length = head < kLongPlain ? head : static_cast<uint16_t>(((head & 7) << 8) | *p++);
    item.textOffset = static_cast<uint32_t>(p - block);
    item.size = static_cast<uint32_t>(p - start) + item.length;
    const LineNumber number = ReadNumber(reinterpret_cast<const char*>(p), item.length);
    ShiftLine(walk, static_cast<uint32_t>(item.textOffset + number.digits), item.length - number.digits, number);
    return item;
  }
  if (!IsDerivedItem(head)) {
    assert(IsNumberedItem(head) && walk.number.digits > 0);
    const uint16_t rest =
        head == kNumberedAsLastHead ? walk.lineRest : static_cast<uint16_t>(((head & 7) << 8) | *p++);
    item.form = ItemForm::kNumbered;
    item.number = {walk.number.digits, walk.number.value + 1};
    item.length = static_cast<uint16_t>(item.number.digits + rest);
    item.textOffset = static_cast<uint32_t>(p - block);
    item.size = static_cast<uint32_t>(p - start) + rest;
    ShiftLine(walk, item.textOffset, rest, item.number);
    return item;
  }
  const int k = (head & kFromSecondBit) != 0 ? 1 : 0;
  const ItemRef line = walk.prev[k];
  assert(line.present && line.plain);
  if (head & kGeometryGiven) {
    walk.slot[k] = GetGeometry(p);
    walk.hasSlot[k] = true;
  }
  item.form = ItemForm::kDerived;
  item.geometry = walk.slot[k];
  item.length = item.geometry.length;
  item.mask = {static_cast<NulMaskMode>((head >> kMaskShift) & 3), p};
  p += NulMaskBytes(item.mask);
  item.lineOffset = line.textOffset;
  item.lineLength = line.length;
  item.size = static_cast<uint32_t>(p - start);
  ShiftWalk(walk, {0, item.length, false, true});
  return item;
}

LineNumber LeadingNumber(const char* text, size_t length) { return ReadNumber(text, length); }

std::string_view NumberedLineText(const uint8_t* block, const DecodedItem& item, char* scratch,
                                  LineNumber& inScratch) {
  const size_t digits = item.number.digits;
  if (inScratch.digits == digits && inScratch.value + 1 == item.number.value) {
    // One past the number in place, in as many digits: a carry never leaves them.
    for (size_t k = digits; k-- > 0;) {
      if (scratch[k] != '9') {
        ++scratch[k];
        break;
      }
      scratch[k] = '0';
    }
  } else if (!(inScratch.digits == digits && inScratch.value == item.number.value)) {
    PutNumber(item.number, scratch);
  }
  inScratch = item.number;
  CopyText(scratch + digits, reinterpret_cast<const char*>(block) + item.textOffset, item.length - digits);
  return {scratch, item.length};
}

std::string_view ItemText(const uint8_t* block, const DecodedItem& item, char* scratch) {
  const char* const text = reinterpret_cast<const char*>(block) + item.textOffset;
  if (item.form == ItemForm::kPlain) return {text, item.length};
  if (item.form == ItemForm::kNumbered) {
    LineNumber none;
    return NumberedLineText(block, item, scratch, none);
  }
  const std::string_view line(reinterpret_cast<const char*>(block) + item.lineOffset, item.lineLength);
  ExpandRow(item.geometry, line, item.mask, scratch);
  return {scratch, item.length};
}

namespace {

// Whether the item at offset reads back as `text` in `size` bytes; for checking invariants.
[[maybe_unused]] bool DecodedMatches(const uint8_t* block, uint32_t offset, BlockWalk walk, size_t size,
                                     std::string_view text, char* scratch) {
  const DecodedItem item = DecodeItem(block, offset, walk);
  return item.size == size && ItemText(block, item, scratch) == text;
}

}  // namespace

size_t ItemEncoder::TryDerived(std::string_view text, uint8_t* block, uint32_t offset, BlockWalk& walk, int k,
                               RowMatch quick) {
  const ItemRef& ref = walk.prev[k];
  const std::string_view line(reinterpret_cast<const char*>(block) + ref.textOffset, ref.length);
  // The geometry of the last row made from this neighbour, in this block or (to be given
  // again) in the one before: rows of one listing share it.
  const bool inBlock = walk.hasSlot[k];
  const RowGeometry* guess = inBlock ? &walk.slot[k] : hasRecent_[k] ? &recent_[k] : nullptr;
  RowMatch match = RowMatch::kUnknown;
  if (guess != nullptr) {
    // The quick comparison answers most rows; MatchRow answers rows laid out otherwise.
    match = quick != RowMatch::kUnknown && inBlock ? quick : QuickMatchRow(*guess, line, text);
    if (match == RowMatch::kExact && inBlock) return PutUsualRow(block, offset, walk, k, text.size());
    if (match == RowMatch::kUnknown) match = MatchRow(*guess, line, text, nuls_);
  }
  RowGeometry g;
  // A match of the guess is exact; what AnalyseRow finds is only a proposal, checked below.
  const bool proven = match == RowMatch::kExact || match == RowMatch::kWithNuls;
  if (proven) {
    g = *guess;
  } else if (!AnalyseRow(text, line, g, nuls_)) {
    return 0;
  }
  form_.clear();
  form_.push_back(0);
  uint8_t head = static_cast<uint8_t>(kDerivedHead | (k == 1 ? kFromSecondBit : 0));
  if (!walk.hasSlot[k] || !(walk.slot[k] == g)) {
    head |= kGeometryGiven;
    PutGeometry(g, form_);
  }
  // A match of the guess tells its NULs from the row itself; AnalyseRow listed them.
  const NulMaskMode mode = proven ? EncodeNulsOf(g, line, text, form_) : EncodeNulMask(g, line, nuls_, form_);
  form_[0] = static_cast<uint8_t>(head | (static_cast<uint8_t>(mode) << kMaskShift));
  if (form_.size() >= PlainItemBytes(text.size())) return 0;
  std::memcpy(block + offset, form_.data(), form_.size());
  if (proven) {
    assert(DecodedMatches(block, offset, walk, form_.size(), text, scratch_));
    // The walk moves on as DecodeItem would move it over this form.
    if (head & kGeometryGiven) {
      walk.slot[k] = g;
      walk.hasSlot[k] = true;
    }
    ShiftWalk(walk, {0, g.length, false, true});
  } else {
    // Read back exactly as a later lookup will, and compare byte for byte.
    BlockWalk probe = walk;
    const DecodedItem item = DecodeItem(block, offset, probe);
    if (item.size != form_.size() || ItemText(block, item, scratch_) != text) return 0;
    walk = probe;
  }
  recent_[k] = g;
  hasRecent_[k] = true;
  return form_.size();
}

size_t ItemEncoder::EncodeRow(std::string_view text, uint8_t* block, uint32_t offset, BlockWalk& walk, int nearest,
                             RowMatch quick) {
  for (int k = 0; k < 2; ++k) {
    if (!walk.prev[k].present || !walk.prev[k].plain) continue;
    const RowMatch known = k == nearest ? quick : RowMatch::kUnknown;
    if (const size_t used = TryDerived(text, block, offset, walk, k, known)) return used;
  }
  return EncodePlain(text, block, offset, walk);
}

size_t ItemEncoder::EncodePlain(std::string_view text, uint8_t* block, uint32_t offset, BlockWalk& walk) {
  assert(text.size() <= kMaxItemText);
  uint8_t* p = block + offset;
  const LineNumber number = ReadNumber(text.data(), text.size());
  const size_t rest = text.size() - number.digits;
  // A line numbered one past the line before, in as many digits, is kept without its number,
  // when that saves a byte or more.
  const size_t head = rest == walk.lineRest ? 1 : 2;
  if (number.digits > 0 && number.digits == walk.number.digits && number.value == walk.number.value + 1 &&
      head + rest < PlainItemBytes(text.size())) {
    if (head == 1) {
      *p++ = kNumberedAsLastHead;
    } else {
      *p++ = static_cast<uint8_t>(kNumberedHead | (rest >> 8));
      *p++ = static_cast<uint8_t>(rest & 0xFF);
    }
    std::memcpy(p, text.data() + number.digits, rest);
    ShiftLine(walk, static_cast<uint32_t>(p - block), rest, number);
    return head + rest;
  }
  if (text.size() < kLongPlain) {
    *p++ = static_cast<uint8_t>(text.size());
  } else {
    *p++ = static_cast<uint8_t>(kLongPlain | (text.size() >> 8));
    *p++ = static_cast<uint8_t>(text.size() & 0xFF);
  }
  if (!text.empty()) std::memcpy(p, text.data(), text.size());
  ShiftLine(walk, static_cast<uint32_t>(p - block + number.digits), rest, number);
  return PlainItemBytes(text.size());
}

}  // namespace pm
