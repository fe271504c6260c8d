// Mouse pointers on the host screen: one SDL colour cursor per pointer handle, made from the
// pointer's own image at the screen's scale and pointing with the pointer's hot spot.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/pm/core/pointers.h"

namespace pm::sdl {

// A pointer image ready for the host: device pixels and the hot spot among them.
struct CursorImage {
  int width = 0;                // Device pixels.
  int height = 0;
  std::vector<uint32_t> argb;   // width * height pixels, 0xAARRGGBB, top row first.
  int xHotspot = 0;             // The pointing pixel, from the left
  int yHotspot = 0;             // and from the top.
};

// The host image of a pointer at `scale` device pixels a pixel (each pixel a square block;
// the hot spot at the middle of its block's top-left quarter, so it still lies on the
// shape). None for a pointer without an image or a scale outside 1..4.
std::optional<CursorImage> MakeCursorImage(const PointerInfo& pointer, int scale);

class PointerCursors {
 public:
  PointerCursors() = default;
  ~PointerCursors();
  PointerCursors(const PointerCursors&) = delete;
  PointerCursors& operator=(const PointerCursors&) = delete;

  // The cursor of a pointer handle (0: the arrow), made on first use and kept; SDL's own
  // arrow when the handle has no image or SDL refuses it. Null only when SDL has no cursor
  // at all. The cursor stays owned here.
  SDL_Cursor* CursorFor(HPOINTER hptr, int scale);

 private:
  void Clear();

  std::unordered_map<HPOINTER, SDL_Cursor*> made_;  // Cursors by pointer handle (owned).
  int scale_ = 0;                                    // The scale they were made at.
  SDL_Cursor* fallback_ = nullptr;                   // SDL's arrow, made when first needed (owned).
};

}  // namespace pm::sdl
