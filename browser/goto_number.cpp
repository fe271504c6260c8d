// Reading the Go to number and checking it against the listing's extent: the target line
// is computed from the number alone, whatever the listing's size.
#include "browser/goto_number.h"

#include <cinttypes>
#include <cstdio>

#include "browser/find_job.h"

namespace {

// Letters score 10 to 15 whatever the base, and the last test turns a value not below base into
// -1: 'a' gives 10 in base 16 but -1 in base 10.
int DigitValue(char c, unsigned base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v >= 0 && static_cast<unsigned>(v) < base ? v : -1;
}

GoToNumber Refuse(std::string message) { return {false, 0, std::move(message)}; }

std::string HexText(uint64_t v) {
  char sz[24];
  std::snprintf(sz, sizeof sz, "0x%" PRIX64, v);
  return sz;
}

}  // namespace

GoToNumber ParseGoToNumber(std::string_view text, bool fAllowHex) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return Refuse(fAllowHex ? "Type an offset, e.g. 1024 or 0x400" : "Type a line number");
  unsigned base = 10;
  // A lone "0" stays decimal, while a bare "0x" still enters here and gets its own message.
  if (fAllowHex && text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
    if (text.empty()) return Refuse("\"0x\" without hex digits");
  }
  uint64_t value = 0;
  for (char c : text) {
    const int d = DigitValue(c, base);
    if (d < 0) {
      return Refuse(base == 16 ? "Not a hex digit in the offset"
                               : fAllowHex ? "Not a number: use digits, or 0x and hex digits"
                                           : "Not a line number: use digits only");
    }
    // Tested before multiplying, since unsigned arithmetic would wrap silently. In base 10, once
    // value is 1844674407370955161, a next digit 5 just fits (2^64 - 1) and a 6 is refused.
    if (value > (UINT64_MAX - static_cast<unsigned>(d)) / base) return Refuse("The number is too large");
    value = value * base + static_cast<unsigned>(d);
  }
  return {true, value, {}};
}

GoToTarget ResolveGoTo(const ListingForm& form, size_t cLines, size_t cbLastRow, uint64_t value) {
  GoToTarget target;
  // Must come first: cLines - 1 below would wrap at zero.
  if (cLines == 0) {
    target.message = "The list is empty: browse a file first";
    return target;
  }
  if (!form.fRecord) {
    // Zero needs its own test, as value - 1 would wrap to a huge index.
    if (value < 1 || value > cLines) {
      target.message = "Line numbers run from 1 to " + GroupDigits(cLines);
      return target;
    }
    target.line = static_cast<size_t>(value - 1);
  } else {
    // Every row but the last counts as full: 3 rows with 10 bytes in the last give 2 * 68 + 10 =
    // 146, so offset 145 is the highest accepted and lies in row 145 / 68 = 2. Widening before the
    // multiplication keeps the product in 64 bits.
    const uint64_t size = static_cast<uint64_t>(cLines - 1) * CB_LISTING_RECORD + cbLastRow;
    if (value >= size) {
      target.message = "Offsets run from 0 to " + GroupDigits(size - 1) + " (" + HexText(size - 1) + ")";
      return target;
    }
    target.line = static_cast<size_t>(value / CB_LISTING_RECORD);
  }
  target.ok = true;
  // A line's entries stand together, so the product is the index of the first of them.
  target.entry = target.line * EntriesPerLine(form);
  return target;
}
