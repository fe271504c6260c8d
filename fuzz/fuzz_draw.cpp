// Fuzzes drawing and text with arbitrary coordinates, clips and bytes: no overflow trap, no
// write outside the clip rectangle, and fixed-pitch text one cell per byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gfx/draw.h"
#include "platform/gfx/font_catalogue.h"

namespace {

// Reads the input front to back; zeros once it runs out.
struct Reader {
  const uint8_t* data;
  size_t size;
  // Copies up to four bytes into a zeroed value, so a short tail leaves the remaining bytes zero.
  // At the end of the input nothing is copied and the result is 0, which lets an operation begun
  // near the end still get all its arguments.
  int32_t Int() {
    int32_t v = 0;
    const size_t n = size < sizeof v ? size : sizeof v;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
  }
  // Uses up a whole Int, so each byte taken costs up to four bytes of input.
  uint8_t Byte() { return static_cast<uint8_t>(Int() & 0xFF); }
  // Mostly small coordinates near the surface, sometimes anything at all.
  int Coord() {
    const int32_t v = Int();
    // Bit 8 picks the raw value. Otherwise the signed upper half gives -49 to 29: an upper half of
    // 50 gives 50 % 40 - 10 = 0.
    return (v & 0x100) != 0 ? v : (v >> 16) % 40 - 10;
  }
};

constexpr gfx::Argb kPaper = 0xFF123456u;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static gfx::FontCatalogue catalogue;
  static const char* const kFonts[] = {"8.Courier", "10.Helv", "12.Helv Bold", "10.Tms Rmn"};
  Reader in{data, size};
  gfx::Surface surface(20, 16, kPaper);
  const gfx::Surface icon(3, 2, 0x80FF00FFu);
  while (in.size > 0) {
    const uint8_t op = in.Byte();
    const gfx::Rect clip{in.Coord(), in.Coord(), in.Coord(), in.Coord()};
    const gfx::Rect r{in.Coord(), in.Coord(), in.Coord(), in.Coord()};
    // The surface carries over from one operation to the next, so the copy must be taken anew each
    // time.
    const gfx::Surface before = surface;
    switch (op % 10) {
      case 0: gfx::FillRect(surface, clip, r, 0xFF000000u | in.Byte()); break;
      case 1: gfx::DrawLine(surface, clip, r.left, r.top, r.right, r.bottom, 0xFFFFFFFFu); break;
      case 2: gfx::DrawRectOutline(surface, clip, r, 0xFF00FF00u, in.Int()); break;
      case 3:
        gfx::DrawBevel(surface, clip, r, in.Int(), 0xFFFFFFFFu, 0xFF808080u,
                       (op & 8) != 0 ? gfx::BevelStyle::kRaised : gfx::BevelStyle::kSunk);
        break;
      case 4: gfx::BlitImage(surface, clip, r.left, r.top, icon, {(op & 8) != 0, in.Int()}); break;
      case 5: gfx::InvertRect(surface, clip, r); break;
      case 6: gfx::DrawFocusRect(surface, clip, r); break;
      case 7: gfx::FillRoundRect(surface, clip, r, in.Coord(), in.Coord(), 0xFF0000FFu); break;
      case 8: gfx::DrawRoundRectOutline(surface, clip, r, in.Coord(), in.Coord(), 0xFFFF0000u, in.Int()); break;
      default: {
        // Bits 4 and 5 pick the name and bit 6 the second argument: op 0x59 is 89, 89 % 10 = 9
        // leads here, and it opens "10.Helv" with 2.
        const gfx::Font* font = catalogue.Open(kFonts[(op >> 4) % 4], 1 + ((op >> 6) & 1));
        // Leaves only the switch; the clip check below still runs.
        if (font == nullptr) break;
        std::string text;
        for (int n = in.Byte() % 24; n > 0 && in.size > 0; --n) text += static_cast<char>(in.Byte());
        font->DrawText(surface, clip, r.left, r.top, text, 0xFF000000u, in.Int(), (op & 0x80) != 0);
        const gfx::FontMetrics& m = font->Metrics();
        if (m.fixedPitch && font->MeasureText(text) != static_cast<int>(text.size()) * m.averageCharWidth) {
          std::abort();
        }
        break;
      }
    }
    for (int y = 0; y < surface.Height(); ++y) {
      for (int x = 0; x < surface.Width(); ++x) {
        // Pixels inside the clip may change freely; one outside it must keep its earlier colour.
        if (!clip.Contains(x, y) && surface.At(x, y) != before.At(x, y)) std::abort();
      }
    }
  }
  return 0;
}
