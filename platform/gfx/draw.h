// Drawing primitives on a Surface: fills, lines, outlines, bevels, image blits and XOR marks.
// Every call draws only inside the given clip rectangle and the surface, whatever the coordinates.
#pragma once

#include "platform/gfx/surface.h"

namespace gfx {

// Every call below takes a clip rectangle in surface pixels; pixels outside it or outside
// the surface are never written. Passing surface.Bounds() clips to the surface alone.
// Rectangles exclude their right and bottom edges; an empty rectangle draws nothing.

// A pixel `dst` with `colour` laid over it at `coverage` (0 to 255): each of red, green and
// blue is (colour * coverage + dst * (255 - coverage)) / 255 rounded to the nearest; the
// result is opaque.
Argb BlendCoverage(Argb dst, Argb colour, std::uint32_t coverage);

// Writes `n` pixels of one colour from `out` on (nothing when n <= 0): a few one by one,
// then copies of what is written, doubling each time, so that the bulk goes in the C
// library's widest stores.
void FillPixels(Argb* out, int n, Argb colour);

// Sets every pixel of r to colour, alpha included (window pixels take Opaque colours).
void FillRect(Surface& surface, const Rect& clip, const Rect& r, Argb colour);

// A 1-pixel line from (x0, y0) to (x1, y1), both endpoints drawn. The pixels are those of
// the classic incremental line: one per step along the longer axis, the other coordinate
// rounded to nearest (halves away from the start). Cost is bounded by the clip size, so far-off
// endpoints are cheap.
void DrawLine(Surface& surface, const Rect& clip, int x0, int y0, int x1, int y1, Argb colour);

// The outline of r, `thickness` pixels wide, drawn inward from r's edges.
void DrawRectOutline(Surface& surface, const Rect& clip, const Rect& r, Argb colour,
                     int thickness = 1);

// A box whose corners are quarter ellipses of radii rx and ry pixels (held to half the box's
// width and height; 0 or less on either axis leaves the corners square). The fill covers
// the pixels whose centres lie inside; the outline is `thickness` pixels wide drawn inward
// and follows the corners, so it frames exactly the fill of the same box.
void FillRoundRect(Surface& surface, const Rect& clip, const Rect& r, int rx, int ry, Argb colour);
void DrawRoundRectOutline(Surface& surface, const Rect& clip, const Rect& r, int rx, int ry, Argb colour,
                          int thickness = 1);

enum class BevelStyle {
  kRaised,  // Light top and left, dark bottom and right: a button at rest.
  kSunk,    // Dark top and left, light bottom and right: a pressed button or a field.
};

// A 3D border of `width` rings drawn inward from r's edges. In ring i (0 outermost) the top
// row and left column take the top-left colour, except the ring's top-right and bottom-left
// corner pixels, which belong to the bottom and right edges in the other colour.
void DrawBevel(Surface& surface, const Rect& clip, const Rect& r, int width, Argb light, Argb dark,
               BevelStyle style);

struct BlitOptions {
  bool halftone = false;  // Greyed: only pixels whose destination x + y is even are drawn.
  int scale = 1;          // Each image pixel becomes a scale x scale block (1..16; others = 1).
};

// Draws image with its top-left corner at (x, y). Alpha 0 leaves the destination as it was
// (how an icon's mask is carried), 255 replaces it, values between blend over it; the written
// pixels are opaque.
void BlitImage(Surface& surface, const Rect& clip, int x, int y, const Surface& image,
               BlitOptions options = {});

// Inverts the colour of every pixel in r (alpha kept). Doing it twice restores the pixels,
// which is how a caret or a selection mark is taken away.
void InvertRect(Surface& surface, const Rect& clip, const Rect& r);

// A dotted focus outline just inside r: every other pixel along the edges is inverted, so
// drawing it twice takes it away. The dots follow a checkerboard of surface coordinates, so
// focus outlines drawn at different places line up.
void DrawFocusRect(Surface& surface, const Rect& clip, const Rect& r);

}  // namespace gfx
