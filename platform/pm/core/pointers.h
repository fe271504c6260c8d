// Pointer (icon) handles: loaded from resources, built into the system, or made
// from an image; each handle keeps its size, colour depth and image for painting.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/pm/core/resource_types.h"

namespace pm {

struct PointerInfo {
  LONG cx = 0, cy = 0;                  // Size in pixels.
  ULONG cColors = 0;                    // Colour depth of the image.
  const PointerTemplate* pTemplate;     // The resource it came from, or null.
  std::vector<uint32_t> argb;           // An image of its own (0xAARRGGBB, top row first), or empty.
  bool system = false;                  // Built in: shared, never destroyed.
  LONG xHotspot = 0;                    // The pixel that points, as a mouse pointer: columns
  LONG yHotspot = 0;                    // from the left and rows from the top of the image.

  // The pixels to draw (cx * cy, top row first): the handle's own image, else its
  // resource's; null when there is no image.
  const uint32_t* Pixels() const {
    if (!argb.empty()) return argb.data();
    return pTemplate != nullptr ? pTemplate->pArgb : nullptr;
  }
};

// Every live pointer handle. Pointers belong to the process, like the resources
// they come from, so the table is one per process.
class PointerTable {
 public:
  static PointerTable& Instance();

  // A new handle for a resource template; it points with its middle.
  HPOINTER Load(const PointerTemplate& tmpl);
  // A new handle for an image of cx * cy pixels (empty: no image yet). Its hot spot is the
  // one given (inside the image), else the middle.
  HPOINTER Create(LONG cx, LONG cy, ULONG cColors, std::vector<uint32_t> argb,
                  std::optional<POINTL> hotspot = std::nullopt);
  // The shared handle of a system pointer (SPTR_*), or 0 for an unknown one.
  HPOINTER System(LONG iptr);
  // Releases a handle; system pointers and unknown handles give false.
  bool Destroy(HPOINTER hptr);
  // What a handle names, or null.
  const PointerInfo* Find(HPOINTER hptr) const;
  // How many handles are alive, system pointers included; shows handles left behind.
  size_t Count() const { return pointers_.size(); }

 private:
  HPOINTER Add(PointerInfo info);

  std::unordered_map<HPOINTER, PointerInfo> pointers_;
  std::unordered_map<LONG, HPOINTER> system_;  // SPTR_* to its shared handle.
};

}  // namespace pm
