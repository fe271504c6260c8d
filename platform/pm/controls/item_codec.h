// The byte form of list items inside one block of the item store: plain texts behind a
// one- or two-byte header, numbered lines, and rows derived from one of the two items before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pm/controls/derived_row.h"

namespace pm {

// What a later item of the same block needs to know of an earlier one.
struct ItemRef {
  uint32_t textOffset = 0;  // A line: where the part rows are made from starts in the block.
  uint16_t length = 0;      // A line: the length of that part; else the item's length.
  bool plain = false;       // A line (stored as its text, or numbered): rows can be made from it.
  bool present = false;     // There is such an item in the block.
};

// Longest run of leading digits read as a line number: every such number and its successor
// fit in 64 bits.
inline constexpr size_t kMaxNumberDigits = 19;

// The line number a text starts with: its leading digits, when there are 1 to
// kMaxNumberDigits of them. Rows are made from a line's text after its number, so that a
// numbered line, whose number is not stored, and a line stored whole give the same rows.
struct LineNumber {
  size_t digits = 0;   // 0: the text does not start with a number.
  uint64_t value = 0;  // The number's value.
};
LineNumber LeadingNumber(const char* text, size_t length);

// The decoding state between two items of a block; a block starts from the default state,
// so that every block can be read without the ones before it.
struct BlockWalk {
  ItemRef prev[2];            // The item just before (0) and the one before that (1).
  RowGeometry slot[2];        // The last geometry given for a row derived from prev[k].
  bool hasSlot[2] = {false, false};  // Whether slot[k] was given in this block yet.
  LineNumber number;          // The number of the last line, which the next line's may follow.
  uint16_t lineRest = 0;      // The length of the last line's text after its number.
};

// How an item is stored.
enum class ItemForm : uint8_t {
  kPlain,     // Its text as it is.
  kNumbered,  // A line whose number is the last line's plus one, of the same width: the
              // text after the number, its length unless it is the last line's.
  kDerived,   // A row made from one of the two items before it.
};

// One item as read from a block.
struct DecodedItem {
  ItemForm form = ItemForm::kPlain;
  uint16_t length = 0;      // Length of the item's text.
  uint32_t textOffset = 0;  // Plain: where the text starts in the block; numbered: the text
                            // after the number.
  LineNumber number;        // Numbered: the number the text starts with.
  uint32_t size = 0;        // Bytes the item takes in the block.
  RowGeometry geometry;     // Derived: how the row is made.
  NulMask mask;             // Derived: which blanks of the line give NUL digits.
  uint32_t lineOffset = 0;  // Derived: where the part of its line it is made from starts.
  uint16_t lineLength = 0;  // Derived: length of that part.
};

// Longest text an item holds.
inline constexpr size_t kMaxItemText = 2047;

// Bytes a plain item of `length` characters takes; no item ever takes more than its plain form.
constexpr size_t PlainItemBytes(size_t length) { return length < 0x80 ? 1 + length : 2 + length; }

// First bytes of the item forms (item_codec.cpp tells the whole layout): a numbered line
// whose text after the number has its length given, one whose text is as long as the last
// line's, and a derived row, with its bit for a row made from the item before the last.
inline constexpr uint8_t kNumberedHead = 0x88;
inline constexpr uint8_t kNumberedAsLastHead = 0x90;
inline constexpr uint8_t kDerivedHead = 0xC0;
inline constexpr uint8_t kFromSecondBit = 0x01;

// Whether an item whose first byte is `head` reads the same at the start of a fresh block: a
// plain text does, a numbered line and a derived row refer to what stands before them.
constexpr bool IsPlainItem(uint8_t head) { return head < kNumberedHead; }
// Whether an item whose first byte is `head` is a numbered line.
constexpr bool IsNumberedItem(uint8_t head) { return head >= kNumberedHead && head <= kNumberedAsLastHead; }
// Whether an item whose first byte is `head` is a row derived from an item before it.
constexpr bool IsDerivedItem(uint8_t head) { return head >= kDerivedHead; }

// Moves the walk past an item that later ones may refer to as `item`.
inline void ShiftWalk(BlockWalk& walk, const ItemRef& item) {
  walk.prev[1] = walk.prev[0];
  walk.prev[0] = item;
}

// Writes the one-byte form of a row made from walk.prev[k] in the geometry the block already
// gave such rows, and moves the walk past it; returns the bytes used.
inline size_t PutUsualRow(uint8_t* block, uint32_t offset, BlockWalk& walk, int k, size_t length) {
  block[offset] = static_cast<uint8_t>(kDerivedHead | (k == 1 ? kFromSecondBit : 0));
  ShiftWalk(walk, {0, static_cast<uint16_t>(length), false, true});
  return 1;
}

// Reads the item at `offset` of the block and moves `walk` past it.
DecodedItem DecodeItem(const uint8_t* block, uint32_t offset, BlockWalk& walk);

// The text of a numbered line made into `scratch` (kMaxItemText bytes), whose first digits
// hold `inScratch` from the call before (digits 0: nothing yet). A line that follows that one
// only counts its digits up in place, so that reading lines in order costs a copy of each
// line's text and hardly more; `inScratch` becomes the line's number.
std::string_view NumberedLineText(const uint8_t* block, const DecodedItem& item, char* scratch,
                                  LineNumber& inScratch);

// The text of a decoded item: a view into the block for a plain item, or the text made
// into `scratch` (kMaxItemText bytes) for a numbered line or a derived row.
std::string_view ItemText(const uint8_t* block, const DecodedItem& item, char* scratch);

// Writes items in their smallest form, checking every derived form by reading it back.
class ItemEncoder {
 public:
  // Writes `text` (at most kMaxItemText) as the item after `walk` at `offset` of the block,
  // where PlainItemBytes(text.size()) bytes of room must be, and moves `walk` past it;
  // returns the bytes used.
  [[gnu::always_inline]] size_t Encode(std::string_view text, uint8_t* block, uint32_t offset, BlockWalk& walk) {
    // Only a text that starts with a blank can be a derived row. The usual row (made from the
    // nearest line in the geometry the block already gave such rows, without NULs) takes one
    // byte and is written here, so that a long fill makes no call for it but the comparison.
    if (text.size() < 2 || text[0] != ' ') return EncodePlain(text, block, offset, walk);
    const int nearest = walk.prev[0].present && walk.prev[0].plain ? 0 : 1;
    const ItemRef& ref = walk.prev[nearest];
    RowMatch quick = RowMatch::kUnknown;
    if (ref.present && ref.plain && walk.hasSlot[nearest]) {
      const std::string_view line(reinterpret_cast<const char*>(block) + ref.textOffset, ref.length);
      QuickRowPlan& plan = plans_[nearest];
      if (!(plan.geometry == walk.slot[nearest])) plan = MakeQuickRowPlan(walk.slot[nearest]);
      quick = QuickMatchRow(plan, line, text);
      if (quick == RowMatch::kExact) return PutUsualRow(block, offset, walk, nearest, text.size());
    }
    return EncodeRow(text, block, offset, walk, nearest, quick);
  }

 private:
  // Encode for a text that may be a row but is not the usual one: `quick` is QuickMatchRow's
  // answer for the nearest line in its slot's geometry, or kUnknown.
  size_t EncodeRow(std::string_view text, uint8_t* block, uint32_t offset, BlockWalk& walk, int nearest,
                   RowMatch quick);
  // Encode for a text stored as it is, or as a numbered line.
  size_t EncodePlain(std::string_view text, uint8_t* block, uint32_t offset, BlockWalk& walk);
  // Tries the derived forms from the plain item walk.prev[k]; returns bytes used (and
  // moves `walk` past the item) or 0. `quick` is QuickMatchRow's answer for the block's
  // geometry of prev[k] when the caller has it, else kUnknown.
  size_t TryDerived(std::string_view text, uint8_t* block, uint32_t offset, BlockWalk& walk, int k,
                    RowMatch quick);

  char scratch_[kMaxItemText];     // A row made for comparison.
  QuickRowPlan plans_[2];          // The quick comparison's plan of the last slot[k] seen.
  std::vector<uint16_t> nuls_;     // NUL positions found by AnalyseRow.
  std::vector<uint8_t> form_;      // A derived form being built.
  RowGeometry recent_[2];          // The geometry last written for a row made from prev[k].
  bool hasRecent_[2] = {false, false};  // Whether recent_[k] holds one.
};

}  // namespace pm
