// Arithmetic between the window system's screen (lower-left origin, y up, its own pixels)
// and the host's (top-left origin, y down, device pixels, a usable area that may not start at 0).
#pragma once

#include "platform/pm/pm_api.h"

namespace pm::sdl {

// A rectangle on the host: top-left corner and size in device pixels.
struct HostRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const HostRect&) const = default;
};

class ScreenGeometry {
 public:
  ScreenGeometry() = default;
  // `usable` is the host's usable area in device pixels; `scale` device pixels per pixel.
  ScreenGeometry(HostRect usable, int scale);

  // The window system's screen size, in its own pixels.
  LONG Width() const { return cx_; }
  LONG Height() const { return cy_; }
  int Scale() const { return scale_; }

  // A screen rectangle (right/top excluded) as a host rectangle, and back.
  HostRect ToHost(const RECTL& rcl) const;
  RECTL FromHost(const HostRect& r) const;
  // A host pixel's point on the window system's screen.
  POINTL PointFromHost(int hx, int hy) const;

  bool operator==(const ScreenGeometry&) const = default;

 private:
  int originX_ = 0;  // Host position of the usable area's left edge.
  int originY_ = 0;  // Host position of its top edge.
  LONG cx_ = 0;      // Screen width in window-system pixels.
  LONG cy_ = 0;      // Screen height in window-system pixels.
  int scale_ = 1;    // Device pixels per window-system pixel (1 or 2).
};

// The scale for a screen of `dpi` dots per inch (0 when unknown) and the ZORIVA_SCALE
// setting (null when unset): "1" or "2" decide; else 2 from 144 dpi up, 1 below.
int ChooseScale(float dpi, const char* setting);

}  // namespace pm::sdl
