// Fuzzes the Go to number: any text is read or refused with a message; a number read agrees
// with a plain reading of its digits, and the line it leads to lies in the listing and holds
// the line number or byte offset asked for.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "browser/goto_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  uint32_t cLines = 0;
  std::memcpy(&cLines, data, sizeof cLines);
  const size_t cbLastRow = 1 + data[4] % CB_LISTING_RECORD;
  const bool fRecord = (data[5] & 1) != 0;
  const ListingForm form{fRecord, (data[5] & 2) != 0, 5};
  const std::string text(reinterpret_cast<const char*>(data + 6), size - 6);

  const GoToNumber n = ParseGoToNumber(text, fRecord);
  if (n.ok == !n.message.empty()) std::abort();
  if (!n.ok) return 0;
  // The same number in plain digits reads back the same.
  const GoToNumber again = ParseGoToNumber(std::to_string(n.value), false);
  if (!again.ok || again.value != n.value) std::abort();
  // A decimal text of digits alone is what strtoull makes of it.
  if (text.find_first_not_of("0123456789") == std::string::npos && std::strtoull(text.c_str(), nullptr, 10) != n.value) {
    std::abort();
  }

  const GoToTarget t = ResolveGoTo(form, cLines, cbLastRow, n.value);
  if (t.ok == !t.message.empty()) std::abort();
  if (!t.ok) return 0;
  if (t.line >= cLines || t.entry != t.line * EntriesPerLine(form)) std::abort();
  if (fRecord) {
    const uint64_t size64 = static_cast<uint64_t>(cLines - 1) * CB_LISTING_RECORD + cbLastRow;
    if (n.value >= size64 || n.value / CB_LISTING_RECORD != t.line) std::abort();
  } else if (n.value != t.line + 1) {
    std::abort();
  }
  return 0;
}
