// The in-process clipboard: one text kept in the anchor block, so that it lives and dies
// with the window system like every other piece of its state; the display carries a copy
// to the desktop's clipboard.
#include "platform/text/cp437.h"
#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

// The clipboard's text, per anchor block.
struct ClipboardPart final : AnchorPart {
  std::string text;  // Text cut or copied by the controls.
};

// The text as the screen draws it, line breaks kept as such.
std::string GlyphText(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (byte == '\n') {
      utf8 += '\n';
    } else {
      zoriva::cp437::AppendUtf8(utf8, zoriva::cp437::GlyphToUnicode(byte));
    }
  }
  return utf8;
}

}  // namespace

bool SetClipboardText(std::string_view text) {
  if (Anchor() == nullptr) return true;
  // The desktop's form is never shorter than the text less its "\r" bytes.
  if (text.size() > 2 * kMaxClipboardBytes) return false;
  return SetClipboardText(text, GlyphText(text));
}

bool SetClipboardText(std::string_view text, const std::string& hostUtf8) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr) return true;
  if (hostUtf8.size() > kMaxClipboardBytes) return false;
  PartOf<ClipboardPart>(*ab).text.assign(text.data(), text.size());
  if (ab->display) ab->display->SetHostClipboard(hostUtf8);
  return true;
}

std::string ClipboardText() {
  AnchorBlock* ab = Anchor();
  return ab != nullptr ? PartOf<ClipboardPart>(*ab).text : std::string();
}

}  // namespace pm
