// Fuzzes the message box's text layout: splitting at line breaks and wrapping to a width,
// by characters and by a proportional width, must end, keep every visible character in order
// and give pieces that fit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pm/dialogs/message_box.h"

namespace {

std::string WithoutBlanks(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines)
    for (char c : l)
      if (c != ' ') out += c;
  return out;
}

void Check(const std::vector<std::string>& lines, const std::vector<std::string>& wrapped,
           const std::function<bool(std::string_view)>& fits) {
  if (wrapped.size() < lines.size()) std::abort();
  size_t in = 0, out = 0;
  for (const std::string& l : lines) in += l.size();
  for (const std::string& w : wrapped) {
    out += w.size();
    // A piece that does not fit is a single character that fits nowhere.
    if (!fits(w) && w.size() != 1) std::abort();
  }
  // Only blanks at the cuts are dropped, at most one a cut.
  if (out > in || in - out > wrapped.size() - lines.size()) std::abort();
  if (WithoutBlanks(lines) != WithoutBlanks(wrapped)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t maxChars = data[0];  // 0 is taken as 1.
  const int room = data[1] * 4;      // Width for the proportional measure.
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  const std::vector<std::string> lines = pm::SplitLines(text.c_str());
  if (lines.empty()) std::abort();
  for (const std::string& l : lines)
    if (l.find_first_of("\r\n") != std::string::npos) std::abort();

  const size_t limit = maxChars == 0 ? 1 : maxChars;
  Check(lines, pm::WrapLines(lines, maxChars), [limit](std::string_view p) { return p.size() <= limit; });

  // Character widths of 0 to 15 taken from the byte values, as a proportional font gives.
  const std::function<bool(std::string_view)> fits = [room](std::string_view p) {
    int w = 0;
    for (unsigned char c : p) w += c % 16;
    return w <= room;
  };
  Check(lines, pm::WrapLines(lines, fits), fits);
  return 0;
}
