/*
 * Turns the pixels under a path into their complements by writing to the image memory directly.
 * invertPixelsInPath takes the path's bounds and a copy of it in device space, coverageMask paints
 * that copy into a mask just as large as the bounds, and invertMasked changes the pixels the mask
 * marks. The PixelBox ties the steps together: mask pixel (0, 0) is surface pixel (left, top).
 * Since cairo does not draw the result, the context's clip, source and operator play no part.
 */
#include "quartz/pixel_inversion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace platform::quartz {
namespace {

struct PixelBox {
  int left, top, right, bottom;  // device pixels, right and bottom exclusive
  bool empty() const { return left >= right || top >= bottom; }
};

// The device pixels the path can touch, within the surface.
PixelBox pathBox(cairo_t* cairo, cairo_surface_t* target) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The extents come in user space and ignore the surface's size, hence the caller's identity
  // matrix and the clamping below.
  cairo_fill_extents(cairo, &x1, &y1, &x2, &y2);
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  auto clamp = [](double value, int limit) {
    // Clamped while still a double, because converting a value beyond the range of int is
    // undefined. A path wholly left of the surface, say from -20 to -5, gets 0 for both sides and
    // so an empty box.
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(limit)));
  };
  // Rounded outwards so that partly touched pixels count: 2.3 to 5.1 becomes 2 to 6, that is
  // pixels 2 to 5.
  return {clamp(std::floor(x1), width), clamp(std::floor(y1), height), clamp(std::ceil(x2), width),
          clamp(std::ceil(y2), height)};
}

// Which pixels of the box the path covers: an A8 mask filled without
// anti-aliasing, so coverage is all or nothing. Null when out of memory.
cairo_surface_t* coverageMask(const cairo_path_t* devicePath, const PixelBox& box) {
  cairo_surface_t* mask =
      cairo_image_surface_create(CAIRO_FORMAT_A8, box.right - box.left, box.bottom - box.top);
  cairo_t* painter = cairo_create(mask);
  // Moves the box's corner to the mask's origin: with left at 10, a path point at x 12 falls on
  // mask x 2.
  cairo_translate(painter, -box.left, -box.top);
  cairo_append_path(painter, devicePath);
  cairo_set_antialias(painter, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(painter, CAIRO_FILL_RULE_WINDING);
  cairo_fill(painter);
  // A cairo error sticks to the context, so one check after the fill covers every call above.
  const bool painted = cairo_status(painter) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(painter);
  if (!painted || cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return nullptr;
  }
  cairo_surface_flush(mask);
  return mask;
}

// Premultiplied, each channel becomes alpha minus itself: the unpremultiplied
// colour one minus itself, and the same step undoes it.
uint32_t inverted(uint32_t pixel, bool hasAlpha) {
  // For example 0x80203040 with alpha becomes 0x80605040, and a second pass gives 0x80203040
  // again. RGB24 has no alpha, so its channels count from 0xFF.
  const uint32_t alpha = hasAlpha ? pixel >> 24 : 0xFF;
  uint32_t result = pixel & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    // A channel above alpha would make the subtraction wrap and spill into the neighbouring bits.
    const uint32_t channel = std::min((pixel >> shift) & 0xFF, alpha);
    result |= (alpha - channel) << shift;
  }
  return result;
}

void invertMasked(cairo_surface_t* target, cairo_surface_t* mask, const PixelBox& box) {
  const bool hasAlpha = cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32;
  // Pending drawing must reach the memory before it is read; the mark at the end tells cairo that
  // the memory changed.
  cairo_surface_flush(target);
  unsigned char* pixels = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  const unsigned char* coverage = cairo_image_surface_get_data(mask);
  const int maskStride = cairo_image_surface_get_stride(mask);
  for (int y = box.top; y < box.bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
    // Mask rows count from the top of the box, surface rows from the top of the surface.
    const unsigned char* covered = coverage + static_cast<std::ptrdiff_t>(y - box.top) * maskStride;
    for (int x = box.left; x < box.right; ++x) {
      if (covered[x - box.left] != 0) row[x] = inverted(row[x], hasAlpha);
    }
  }
  cairo_surface_mark_dirty_rectangle(target, box.left, box.top, box.right - box.left,
                                     box.bottom - box.top);
}

// Both formats use 32-bit pixels with 8-bit channels, which the row cast and inverted rely on.
bool isInvertibleImage(cairo_surface_t* surface) {
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  return format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24;
}

}  // namespace

void invertPixelsInPath(cairo_t* cairo) {
  cairo_surface_t* target = cairo_get_target(cairo);
  if (isInvertibleImage(target)) {
    // In device space, where the mask's pixels are the surface's.
    cairo_save(cairo);
    cairo_identity_matrix(cairo);
    const PixelBox box = pathBox(cairo, target);
    cairo_path_t* devicePath = cairo_copy_path(cairo);
    cairo_restore(cairo);
    if (!box.empty() && devicePath->status == CAIRO_STATUS_SUCCESS) {
      if (cairo_surface_t* mask = coverageMask(devicePath, box)) {
        invertMasked(target, mask, box);
        cairo_surface_destroy(mask);
      }
    }
    // cairo_copy_path returns a path object even on failure, with the error in its status, so it
    // is destroyed in every case.
    cairo_path_destroy(devicePath);
  }
  cairo_new_path(cairo);
}

}  // namespace platform::quartz
