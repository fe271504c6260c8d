// The y flip and scaling between the window system's screen and the host's, and the
// choice of scale for high-density screens.
#include "platform/display/sdl/screen_geometry.h"

#include <string_view>

namespace pm::sdl {

namespace {

// Rounds towards negative infinity, so that host pixels left of or above the usable area
// map to negative positions consistently.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

ScreenGeometry::ScreenGeometry(HostRect usable, int scale)
    : originX_(usable.x), originY_(usable.y), scale_(scale < 1 ? 1 : scale) {
  cx_ = usable.w / scale_;
  cy_ = usable.h / scale_;
}

HostRect ScreenGeometry::ToHost(const RECTL& rcl) const {
  HostRect r;
  r.x = originX_ + static_cast<int>(rcl.xLeft) * scale_;
  r.y = originY_ + static_cast<int>(cy_ - rcl.yTop) * scale_;
  r.w = static_cast<int>(rcl.xRight - rcl.xLeft) * scale_;
  r.h = static_cast<int>(rcl.yTop - rcl.yBottom) * scale_;
  return r;
}

RECTL ScreenGeometry::FromHost(const HostRect& r) const {
  RECTL rcl;
  rcl.xLeft = FloorDiv(r.x - originX_, scale_);
  rcl.xRight = rcl.xLeft + r.w / scale_;
  rcl.yTop = cy_ - FloorDiv(r.y - originY_, scale_);
  rcl.yBottom = rcl.yTop - r.h / scale_;
  return rcl;
}

POINTL ScreenGeometry::PointFromHost(int hx, int hy) const {
  return POINTL{FloorDiv(hx - originX_, scale_), cy_ - 1 - FloorDiv(hy - originY_, scale_)};
}

int ChooseScale(float dpi, const char* setting) {
  if (setting != nullptr) {
    std::string_view s(setting);
    if (s == "1") return 1;
    if (s == "2") return 2;
  }
  return dpi >= 144.0f ? 2 : 1;
}

}  // namespace pm::sdl
