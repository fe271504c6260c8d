// Item headers: below 0x80 a plain text of that length; 0x80 to 0x87 a plain text whose
// length's high bits are the low three and whose low byte follows; 0xC0 and up a derived row.
#include "platform/pm/controls/item_codec.h"

#include <cassert>
#include <cstring>

namespace pm {
namespace {

constexpr uint8_t kLongPlain = 0x80;
constexpr uint8_t kDerived = 0xC0;
// Bits of a derived row's header.
constexpr uint8_t kFromSecond = 0x01;    // Made from prev[1] rather than prev[0].
constexpr uint8_t kGeometryGiven = 0x02;  // A geometry follows; else the slot's is used.
constexpr int kMaskShift = 2;             // Two bits of NulMaskMode.
// Bits of a given geometry's flag byte.
constexpr uint8_t kNumericFlag = 0x01;
constexpr uint8_t kMarkerFlag = 0x02;

void Shift(BlockWalk& walk, const ItemRef& item) {
  walk.prev[1] = walk.prev[0];
  walk.prev[0] = item;
}

// Writes the one-byte form of a row made from walk.prev[k] in the geometry the block already
// gave such rows, and moves the walk past it; returns the bytes used.
size_t PutUsualRow(uint8_t* block, uint32_t offset, BlockWalk& walk, int k, size_t length) {
  block[offset] = static_cast<uint8_t>(kDerived | (k == 1 ? kFromSecond : 0));
  Shift(walk, {0, static_cast<uint16_t>(length), false, true});
  return 1;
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
    item.plain = true;
    item.length = head < kLongPlain ? head : static_cast<uint16_t>(((head & 7) << 8) | *p++);
    item.textOffset = static_cast<uint32_t>(p - block);
    item.size = static_cast<uint32_t>(p - start) + item.length;
    Shift(walk, {item.textOffset, item.length, true, true});
    return item;
  }
  const int k = (head & kFromSecond) != 0 ? 1 : 0;
  const ItemRef line = walk.prev[k];
  assert(line.present && line.plain);
  if (head & kGeometryGiven) {
    walk.slot[k] = GetGeometry(p);
    walk.hasSlot[k] = true;
  }
  item.plain = false;
  item.geometry = walk.slot[k];
  item.length = item.geometry.length;
  item.mask = {static_cast<NulMaskMode>((head >> kMaskShift) & 3), p};
  p += NulMaskBytes(item.mask);
  item.lineOffset = line.textOffset;
  item.lineLength = line.length;
  item.size = static_cast<uint32_t>(p - start);
  Shift(walk, {0, item.length, false, true});
  return item;
}

std::string_view ItemText(const uint8_t* block, const DecodedItem& item, char* scratch) {
  if (item.plain) return {reinterpret_cast<const char*>(block) + item.textOffset, item.length};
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
    // The quick comparison answers most rows; MatchRow gives the NUL positions, and answers
    // rows laid out otherwise.
    match = quick != RowMatch::kUnknown && inBlock ? quick : QuickMatchRow(*guess, line, text);
    if (match == RowMatch::kExact && inBlock) return PutUsualRow(block, offset, walk, k, text.size());
    if (match == RowMatch::kExact) {
      nuls_.clear();
    } else if (match == RowMatch::kWithNuls) {
      NulPositionsOf(*guess, line, text, nuls_);
    } else if (match != RowMatch::kNo) {
      match = MatchRow(*guess, line, text, nuls_);
    }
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
  uint8_t head = static_cast<uint8_t>(kDerived | (k == 1 ? kFromSecond : 0));
  if (!walk.hasSlot[k] || !(walk.slot[k] == g)) {
    head |= kGeometryGiven;
    PutGeometry(g, form_);
  }
  const NulMaskMode mode = EncodeNulMask(g, line, nuls_, form_);
  form_[0] = static_cast<uint8_t>(head | (static_cast<uint8_t>(mode) << kMaskShift));
  if (form_.size() >= PlainItemBytes(text.size())) return 0;
  std::memcpy(block + offset, form_.data(), form_.size());
  BlockWalk probe = walk;
  if (proven) {
    // The walk moves on as DecodeItem would move it over this form.
    if (head & kGeometryGiven) {
      probe.slot[k] = g;
      probe.hasSlot[k] = true;
    }
    Shift(probe, {0, g.length, false, true});
    assert(DecodedMatches(block, offset, walk, form_.size(), text, scratch_));
  } else {
    // Read back exactly as a later lookup will, and compare byte for byte.
    const DecodedItem item = DecodeItem(block, offset, probe);
    if (item.size != form_.size() || ItemText(block, item, scratch_) != text) return 0;
  }
  walk = probe;
  recent_[k] = g;
  hasRecent_[k] = true;
  return form_.size();
}

size_t ItemEncoder::Encode(std::string_view text, uint8_t* block, uint32_t offset, BlockWalk& walk) {
  assert(text.size() <= kMaxItemText);
  // Only a text that starts with a blank can be a derived row.
  if (text.size() >= 2 && text[0] == ' ') {
    // The usual row: made from the nearest line in the geometry the block already gave such
    // rows, without NULs. It takes one byte, written here; every other goes to TryDerived.
    const int nearest = walk.prev[0].present && walk.prev[0].plain ? 0 : 1;
    const ItemRef& ref = walk.prev[nearest];
    RowMatch quick = RowMatch::kUnknown;
    if (ref.present && ref.plain && walk.hasSlot[nearest]) {
      const std::string_view line(reinterpret_cast<const char*>(block) + ref.textOffset, ref.length);
      quick = QuickMatchRow(walk.slot[nearest], line, text);
      if (quick == RowMatch::kExact) return PutUsualRow(block, offset, walk, nearest, text.size());
    }
    for (int k = 0; k < 2; ++k) {
      if (!walk.prev[k].present || !walk.prev[k].plain) continue;
      const RowMatch known = k == nearest ? quick : RowMatch::kUnknown;
      if (const size_t used = TryDerived(text, block, offset, walk, k, known)) return used;
    }
  }
  uint8_t* p = block + offset;
  if (text.size() < kLongPlain) {
    *p++ = static_cast<uint8_t>(text.size());
  } else {
    *p++ = static_cast<uint8_t>(kLongPlain | (text.size() >> 8));
    *p++ = static_cast<uint8_t>(text.size() & 0xFF);
  }
  if (!text.empty()) std::memcpy(p, text.data(), text.size());
  Shift(walk, {static_cast<uint32_t>(p - block), static_cast<uint16_t>(text.size()), true, true});
  return PlainItemBytes(text.size());
}

}  // namespace pm
